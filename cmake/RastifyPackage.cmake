# The converter's package, installed under <prefix>/lib/cmake/rastify:
#
#   find_package(rastify REQUIRED)
#   quor_add_pictures(firmware PICTURES logo.png arrow.gif SCALE 0.5)
#
# It gives the installed program as the imported executable rastify::rastify
# and the function quor_add_pictures (cmake/QuorAddPictures.cmake), and it
# finds nothing else: the program runs on the machine that builds, so a build
# for another processor (a cross build for a microcontroller) uses it as it is,
# without the framework's libraries for the target. Its version file therefore
# accepts a build for any processor.
set(RASTIFY_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/rastify)

install(TARGETS rastify EXPORT rastifyTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT rastifyTargets NAMESPACE rastify:: DESTINATION ${RASTIFY_PACKAGE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/rastifyConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/rastifyConfig.cmake INSTALL_DESTINATION ${RASTIFY_PACKAGE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/rastifyConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion ARCH_INDEPENDENT)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/rastifyConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/rastifyConfigVersion.cmake
  ${CMAKE_CURRENT_LIST_DIR}/QuorAddPictures.cmake ${CMAKE_CURRENT_LIST_DIR}/QuorConvertPicture.cmake
  DESTINATION ${RASTIFY_PACKAGE_DIR})
