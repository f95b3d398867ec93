# What `cmake --install` puts under the prefix: the programs, the framework
# as a static library with its public headers, a CMake package
# (find_package(Quor) gives Quor::quor) and a pkg-config file (quor.pc).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QUOR_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Quor)

install(TARGETS rastify rastify-preview bigtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS quor EXPORT QuorTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
get_target_property(QUOR_INSTALLED_HEADERS quor QUOR_PUBLIC_HEADERS)
install(FILES ${QUOR_INSTALLED_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/quor)

install(EXPORT QuorTargets NAMESPACE Quor:: DESTINATION ${QUOR_PACKAGE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/QuorConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/QuorConfig.cmake INSTALL_DESTINATION ${QUOR_PACKAGE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/QuorConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/QuorConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/QuorConfigVersion.cmake
  DESTINATION ${QUOR_PACKAGE_DIR})

# The prefix given to `cmake --install --prefix` is not known when this is
# configured, so quor.pc finds its prefix from where it lies.
file(RELATIVE_PATH QUOR_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" QUOR_PC_TO_PREFIX "${QUOR_PC_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/quor.pc.in ${CMAKE_CURRENT_BINARY_DIR}/quor.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/quor.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The SDL2 window host, where it was built: its library, its headers beside the
# framework's, its own target file (QuorConfig.cmake loads it when present:
# find_package(Quor COMPONENTS sdl_host) gives Quor::sdl_host) and quor-sdl-host.pc.
if(TARGET quor_sdl_host)
  install(TARGETS quor_sdl_host EXPORT QuorSDLHostTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  get_target_property(QUOR_SDL_HOST_HEADERS quor_sdl_host QUOR_PUBLIC_HEADERS)
  install(FILES ${QUOR_SDL_HOST_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/quor)
  install(EXPORT QuorSDLHostTargets NAMESPACE Quor:: DESTINATION ${QUOR_PACKAGE_DIR})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/quor-sdl-host.pc.in ${CMAKE_CURRENT_BINARY_DIR}/quor-sdl-host.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/quor-sdl-host.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()

# The conversion as a library call: Quor::rastify in the Quor package, its
# header as <quor/rastify.h>. And the converter's own package for build steps
# (find_package(rastify): rastify::rastify and quor_add_pictures), which finds
# nothing for the target, so that a cross build can use it.
install(TARGETS quor_rastify EXPORT QuorTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
get_target_property(QUOR_RASTIFY_HEADERS quor_rastify QUOR_PUBLIC_HEADERS)
install(FILES ${QUOR_RASTIFY_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/quor)
include(${CMAKE_CURRENT_LIST_DIR}/RastifyPackage.cmake)

# Printing through CUPS, where it was built: quor-print, the library, its
# headers beside the framework's, its own target file (QuorConfig.cmake loads
# it when present: find_package(Quor COMPONENTS cups_print) gives
# Quor::cups_print) and quor-cups-print.pc.
if(TARGET quor_cups_print)
  install(TARGETS quor-print RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS quor_cups_print EXPORT QuorCupsPrintTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  get_target_property(QUOR_CUPS_PRINT_HEADERS quor_cups_print QUOR_PUBLIC_HEADERS)
  install(FILES ${QUOR_CUPS_PRINT_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/quor)
  install(EXPORT QuorCupsPrintTargets NAMESPACE Quor:: DESTINATION ${QUOR_PACKAGE_DIR})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/quor-cups-print.pc.in ${CMAKE_CURRENT_BINARY_DIR}/quor-cups-print.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/quor-cups-print.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()
