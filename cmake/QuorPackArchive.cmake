# Build step (cmake -P): packs the archive compiled into the framework.
#   cmake -DPACKER=<bigtool> [-DPACKER_EMULATOR=<program>] -DLIST=<entry list> -DARCHIVE=<output>
#         -P QuorPackArchive.cmake
# PACKER_EMULATOR, when given, runs the packer (Node, for a packer built for
# WebAssembly).
# LIST holds one entry a line: its name, a tab, the file it comes from. The
# archive is made afresh next to ARCHIVE and takes its place only when packing
# succeeded, so a failed step never leaves a half-made archive behind.
file(STRINGS ${LIST} lines)
set(arguments)
foreach(line ${lines})
  string(REPLACE "\t" ";" fields "${line}")
  list(GET fields 0 name)
  list(GET fields 1 path)
  if(NOT EXISTS "${path}")
    if(name MATCHES "\\.ttf$")
      message(FATAL_ERROR "The font ${path} is missing: it comes from the Debian package ttf-bitstream-vera "
                          "(install it with: bash tools/setup.sh converter)")
    endif()
    message(FATAL_ERROR "The archive entry ${name} is missing: ${path}")
  endif()
  list(APPEND arguments -n ${name} ${path})
endforeach()

set(partial ${ARCHIVE}.partial)
file(REMOVE ${partial})
# bigtool reports every file it adds on standard output: kept quiet unless it fails.
execute_process(COMMAND ${PACKER_EMULATOR} ${PACKER} add ${partial} ${arguments}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  file(REMOVE ${partial})
  message(FATAL_ERROR "Packing ${ARCHIVE} failed:\n${output}${errors}")
endif()
file(RENAME ${partial} ${ARCHIVE})
