# On Linux: cross-build this folder for Windows with mingw-w64 as part of the normal build, then test
# the result under wine.
include(ExternalProject)

set(POSDESK_CROSS_DIR ${CMAKE_CURRENT_BINARY_DIR}/mingw)
set(POSDESK_BIN_DIR ${POSDESK_CROSS_DIR}/bin)

ExternalProject_Add(posdesk_windows
  SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}
  BINARY_DIR ${POSDESK_CROSS_DIR}
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/toolchain-mingw64.cmake
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DPOS_WARNINGS_AS_ERRORS=${POS_WARNINGS_AS_ERRORS}
  # One job: the machine's cores are shared with the rest of the build.
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${POSDESK_CROSS_DIR} --parallel 1
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS
    ${POSDESK_BIN_DIR}/posdesk.exe
    ${POSDESK_BIN_DIR}/pos_test_engine.dll
    ${POSDESK_BIN_DIR}/launch_raw.exe
    ${POSDESK_BIN_DIR}/check_resources.exe)

if(POS_BUILD_TESTS)
  include(${CMAKE_CURRENT_LIST_DIR}/wine_tests.cmake)
endif()
