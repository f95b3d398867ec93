# Static linking of the framework's command-line programs. A dynamically linked
# rastify spends most of a small conversion in the loader, which maps and
# relocates FreeType, libpng, libjpeg, zlib, brotli and libstdc++ before main;
# linked statically it starts about as fast as the smallest tools.
#
#   quor_static_libraries(<out-var>)
#       the libraries the framework calls, as names for a static link (from
#       pkg-config --static), or empty when one of their static archives is
#       missing.
#   quor_link_statically(<target>)
#       links target with -static when those archives are there, the option
#       QUOR_STATIC_PROGRAMS is on (the default; a distribution that wants its
#       shared libraries used turns it off) and the build is not a sanitizer
#       build (whose runtimes are shared libraries). Such a target has the
#       property QUOR_STATIC_LINK, which makes the framework's library hand it
#       the static libraries instead of the shared ones.

function(quor_static_libraries out)
  set(libraries "")
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(QUOR_STATIC_DEPS QUIET freetype2 libpng libjpeg)
  endif()
  if(QUOR_STATIC_DEPS_FOUND)
    # Each library once, at its last place: a static archive must come after
    # every archive that calls it.
    set(libraries ${QUOR_STATIC_DEPS_STATIC_LIBRARIES})
    list(REVERSE libraries)
    list(REMOVE_DUPLICATES libraries)
    list(REVERSE libraries)
    foreach(library ${libraries})
      find_library(QUOR_STATIC_ARCHIVE_${library} NAMES lib${library}.a HINTS ${QUOR_STATIC_DEPS_STATIC_LIBRARY_DIRS})
      if(NOT QUOR_STATIC_ARCHIVE_${library})
        message(STATUS "No static lib${library}.a: programs are linked dynamically")
        set(libraries "")
        break()
      endif()
    endforeach()
  endif()
  set(${out} "${libraries}" PARENT_SCOPE)
endfunction()

function(quor_link_statically target)
  quor_static_libraries(libraries)
  if(QUOR_SANITIZE OR NOT QUOR_STATIC_PROGRAMS OR NOT libraries)
    return()
  endif()
  set_target_properties(${target} PROPERTIES QUOR_STATIC_LINK ON)
  target_link_options(${target} PRIVATE -static)
endfunction()
