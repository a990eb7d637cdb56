# `cmake --install build --prefix P` lays KAVU out as:
#   P/lib/kavu/      libKAVU.so, libMossDict.so, libOrgFind.so and the default
#                    dictionaries, together: the engine finds its files beside itself
#   P/bin/kavu       the command-line host (run path $ORIGIN/../lib/kavu)
#   P/include/KAVU.h
#   P/lib/pkgconfig/kavu.pc and P/lib/cmake/KAVU/ (find_package(KAVU), KAVU::KAVU)
# Both package files locate the prefix from their own place, so an installed
# tree can be moved (or packaged with DESTDIR) as a whole.
include(CMakePackageConfigHelpers)

set(KAVU_INSTALL_LIBDIR lib/kavu)
set(KAVU_INSTALL_CMAKEDIR lib/cmake/KAVU)

install(TARGETS KAVU MossDict LIBRARY DESTINATION ${KAVU_INSTALL_LIBDIR})
install(TARGETS kavu RUNTIME DESTINATION bin)
install(FILES ${PROJECT_SOURCE_DIR}/include/KAVU.h DESTINATION include)

# The default dictionaries are whatever the build left beside libKAVU.so:
# the data pipeline makes them, and a build without it may have had them
# made by hand (`kavu build-dicts`). Looked for when installing, not now;
# install(CODE) text is not configured, so the directory comes in a set().
install(CODE "set(KAVU_BUILD_LIB_DIR \"${PROJECT_BINARY_DIR}/lib\")")
install(CODE [[
  file(GLOB _kavu_dicts LIST_DIRECTORIES false
       "${KAVU_BUILD_LIB_DIR}/sys_*.dic" "${KAVU_BUILD_LIB_DIR}/sys_*.ndx" "${KAVU_BUILD_LIB_DIR}/sys_*.ndi")
  if(_kavu_dicts)
    file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/lib/kavu" TYPE FILE FILES ${_kavu_dicts})
  else()
    message(STATUS "No default dictionaries in ${KAVU_BUILD_LIB_DIR}: tagged segmentation will fail")
  endif()
]])

# pkg-config and CMake package files.
configure_file(${PROJECT_SOURCE_DIR}/cmake/kavu.pc.in ${PROJECT_BINARY_DIR}/kavu.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kavu.pc DESTINATION lib/pkgconfig)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/KAVUConfig.cmake.in
  ${PROJECT_BINARY_DIR}/KAVUConfig.cmake
  INSTALL_DESTINATION ${KAVU_INSTALL_CMAKEDIR})
# 0.x: only the same minor version is compatible.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KAVUConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KAVUConfig.cmake ${PROJECT_BINARY_DIR}/KAVUConfigVersion.cmake
        DESTINATION ${KAVU_INSTALL_CMAKEDIR})
