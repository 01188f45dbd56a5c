# Installs the library, its headers under include/vandrel/, the three
# programs, the CMake package files and vandrel.pc; packages them with CPack.
include(CMakePackageConfigHelpers)

install(TARGETS vandrel EXPORT vandrelTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES include/complexe.hpp include/coefring.hpp
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vandrel)
install(TARGETS algdemo argandcheck ringcheck RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(vandrel_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/vandrel)
install(EXPORT vandrelTargets NAMESPACE vandrel:: DESTINATION ${vandrel_cmake_dir})
configure_package_config_file(cmake/vandrelConfig.cmake.in
  ${PROJECT_BINARY_DIR}/vandrelConfig.cmake INSTALL_DESTINATION ${vandrel_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/vandrelConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vandrelConfig.cmake
  ${PROJECT_BINARY_DIR}/vandrelConfigVersion.cmake DESTINATION ${vandrel_cmake_dir})

# The .pc file finds the prefix from its own place, so the same file serves
# an install under any prefix and the packages under /usr.
file(RELATIVE_PATH vandrel_pc_to_prefix
  /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(cmake/vandrel.pc.in ${PROJECT_BINARY_DIR}/vandrel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vandrel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

set(CPACK_PACKAGE_NAME vandrel)
set(CPACK_PACKAGE_VENDOR vandrel)
set(CPACK_PACKAGE_CONTACT "vandrel developers <vandrel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_GENERATOR TGZ DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
include(CPack)
