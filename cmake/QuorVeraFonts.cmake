# Finds the folder of Debian's ttf-bitstream-vera fonts, which hold the two
# faces the framework's programs carry (VeraMoIt.ttf and VeraMoBd.ttf).
#
#   include(cmake/QuorVeraFonts.cmake)
#   quor_find_vera_fonts(QUOR_VERA_FONT_DIR)
#
# The folder comes from the package's own file list (dpkg -L), else from
# fontconfig (fc-match); the variable is empty when neither knows the fonts.
# A folder found is cached; while none is, every configuration looks again.
function(quor_find_vera_fonts out)
  if(QUOR_VERA_FONT_DIR AND EXISTS "${QUOR_VERA_FONT_DIR}/VeraMoIt.ttf")
    set(${out} "${QUOR_VERA_FONT_DIR}" PARENT_SCOPE)
    return()
  endif()
  set(found "")
  find_program(QUOR_DPKG dpkg)
  if(QUOR_DPKG)
    execute_process(COMMAND ${QUOR_DPKG} -L ttf-bitstream-vera
                    OUTPUT_VARIABLE listing ERROR_QUIET RESULT_VARIABLE status)
    if(status EQUAL 0)
      string(REGEX MATCH "[^\n]*/VeraMoIt\\.ttf" file "${listing}")
      if(file AND EXISTS "${file}")
        get_filename_component(found "${file}" DIRECTORY)
      endif()
    endif()
  endif()
  if(NOT found)
    find_program(QUOR_FC_MATCH fc-match)
    if(QUOR_FC_MATCH)
      execute_process(COMMAND ${QUOR_FC_MATCH} -f "%{file}" "Bitstream Vera Sans Mono:bold"
                      OUTPUT_VARIABLE file ERROR_QUIET RESULT_VARIABLE status)
      if(status EQUAL 0 AND file MATCHES "/VeraMoBd\\.ttf$" AND EXISTS "${file}")
        get_filename_component(found "${file}" DIRECTORY)
      endif()
    endif()
  endif()
  if(found AND NOT (EXISTS "${found}/VeraMoIt.ttf" AND EXISTS "${found}/VeraMoBd.ttf"))
    set(found "")
  endif()
  if(found)
    message(STATUS "Bitstream Vera fonts: ${found}")
  else()
    message(STATUS "Bitstream Vera fonts: not found (install ttf-bitstream-vera; font tests will skip)")
  endif()
  set(QUOR_VERA_FONT_DIR "${found}" CACHE PATH "Folder of VeraMoIt.ttf and VeraMoBd.ttf" FORCE)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()
