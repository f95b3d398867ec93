# The archive compiled into the framework: a "BIGF" archive of the two fonts
# (from Debian's ttf-bitstream-vera) and the skin's pictures (resources/skin/),
# packed at build time by the project's own archive tool and placed in the
# library as one block of read-only bytes that the default skin opens in place.
#
#   include(QuorSkinArchive)
#   quor_add_skin_archive(<library> <packer-target>)
#       adds to <library> the source holding the packed archive; the archive
#       is packed again whenever an entry, the entry list or the packer changes.
#   quor_add_empty_archive(<library>)
#       adds an empty block instead: for the packer's own library, which cannot
#       hold what the packer makes.
#
# A WebAssembly build (Emscripten) has no .incbin for data: the archive goes in
# as a C array written from the packed file, and the packer, built for
# WebAssembly too, runs under the build's emulator (CMAKE_CROSSCOMPILING_EMULATOR:
# Node).
#
# The entries, in this order: "font.ttf" first (so that its data starts right
# after the first directory block, at 4108), "fontb.ttf", the skin's 44 parts
# by number, then the icons.

set(QUOR_SKIN_ARCHIVE_MODULE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(QUOR_SKIN_ART_DIR ${CMAKE_CURRENT_LIST_DIR}/../resources/skin)

set(QUOR_SKIN_ARCHIVE_PICTURES
  # the parts, 0 to 43
  _tl.gif _tc.gif _tr.gif _ls.gif _rs.gif _bl.gif _bc.gif _br.gif _mini.gif
  _wclose.gif _wfull.gif _wmin.gif _wclose2.gif _wfull2.gif _wmin2.gif _tick.gif
  _tabl.gif _tabc.gif _tabr.gif _tclose.gif _tclose2.gif
  _scrvt.gif _scrvc.gif _scrvb.gif _scrvbt.gif _scrvbc.gif _scrvbl.gif _scrvbb.gif
  _scrhl.gif _scrhc.gif _scrhr.gif _scrhbl.gif _scrhbc.gif _scrhbf.gif _scrhbr.gif
  _tabsl.gif _tabsc.gif _tabsr.gif _tabler.gif _tablers.gif _tabnew.gif _cdown.gif
  _radu.gif _rads.gif
  # the icons
  _back.gif _forward.gif _busy.gif _drive.gif _file.gif _folder.gif _newfolder.gif
  _upfolder.gif _locked.gif _unlocked.gif _play.gif _pause.gif _reload.gif _reload2.gif
  _tc2.gif)

include(${CMAKE_CURRENT_LIST_DIR}/QuorVeraFonts.cmake)

# The two fonts; the configuration stops, naming the package, when they are
# missing.
function(quor_find_archive_fonts oblique bold)
  quor_find_vera_fonts(folder)
  if(NOT folder)
    message(FATAL_ERROR "The fonts VeraMoIt.ttf and VeraMoBd.ttf (Bitstream Vera Sans Mono) are missing: they "
                        "come from the Debian package ttf-bitstream-vera (install it with: bash tools/setup.sh "
                        "converter)")
  endif()
  set(${oblique} ${folder}/VeraMoIt.ttf PARENT_SCOPE)
  set(${bold} ${folder}/VeraMoBd.ttf PARENT_SCOPE)
endfunction()

# Writes the generated source that places the bytes of archive (none when
# empty) in the program; rewritten only when it changes. A WebAssembly build
# writes the empty block here and the full one with a build step
# (QuorArchiveArray.cmake), once the archive is packed.
function(quor_write_archive_source path archive)
  if(EMSCRIPTEN)
    if(NOT archive)
      configure_file(${QUOR_SKIN_ARCHIVE_MODULE_DIR}/quor_archive_empty_array.cpp.in ${path} COPYONLY)
    endif()
    return()
  endif()
  if(archive)
    # The assembler reads the path inside a quoted string.
    string(REPLACE "\\" "\\\\\\\\" quoted "${archive}")
    string(REPLACE "\"" "\\\\\\\"" quoted "${quoted}")
    set(QUOR_ARCHIVE_INCBIN "  \".incbin \\\"${quoted}\\\"\\n\"")
  else()
    set(QUOR_ARCHIVE_INCBIN "  /* empty */")
  endif()
  configure_file(${QUOR_SKIN_ARCHIVE_MODULE_DIR}/quor_archive.cpp.in ${path} @ONLY)
endfunction()

function(quor_add_skin_archive library packer)
  quor_find_archive_fonts(oblique bold)
  set(archive ${CMAKE_CURRENT_BINARY_DIR}/quor_archive.bigf)
  set(list ${CMAKE_CURRENT_BINARY_DIR}/quor_archive.list)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/quor_archive.cpp)

  # One entry a line: its name, a tab, the file it comes from.
  set(lines "font.ttf\t${oblique}\nfontb.ttf\t${bold}\n")
  set(inputs ${oblique} ${bold})
  foreach(picture ${QUOR_SKIN_ARCHIVE_PICTURES})
    get_filename_component(path ${QUOR_SKIN_ART_DIR}/${picture} ABSOLUTE)
    string(APPEND lines "${picture}\t${path}\n")
    list(APPEND inputs ${path})
  endforeach()
  file(WRITE ${list}.new "${lines}")
  configure_file(${list}.new ${list} COPYONLY)

  add_custom_command(
    OUTPUT ${archive}
    COMMAND ${CMAKE_COMMAND} -DPACKER=$<TARGET_FILE:${packer}> "-DPACKER_EMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
            -DLIST=${list} -DARCHIVE=${archive} -P ${QUOR_SKIN_ARCHIVE_MODULE_DIR}/QuorPackArchive.cmake
    DEPENDS ${packer} ${list} ${inputs} ${QUOR_SKIN_ARCHIVE_MODULE_DIR}/QuorPackArchive.cmake
    COMMENT "Packing the archive compiled into the framework"
    VERBATIM)
  if(EMSCRIPTEN)
    add_custom_command(
      OUTPUT ${source}
      COMMAND ${CMAKE_COMMAND} -DARCHIVE=${archive} -DSOURCE=${source}
              -P ${QUOR_SKIN_ARCHIVE_MODULE_DIR}/QuorArchiveArray.cmake
      DEPENDS ${archive} ${QUOR_SKIN_ARCHIVE_MODULE_DIR}/QuorArchiveArray.cmake
      COMMENT "Writing the archive compiled into the framework as a C array"
      VERBATIM)
  else()
    quor_write_archive_source(${source} ${archive})
    set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS ${archive})
  endif()
  # Listing the archive among the sources ties its packing to the library.
  target_sources(${library} PRIVATE ${source} ${archive})
endfunction()

function(quor_add_empty_archive library)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/quor_archive_empty.cpp)
  quor_write_archive_source(${source} "")
  target_sources(${library} PRIVATE ${source})
endfunction()
