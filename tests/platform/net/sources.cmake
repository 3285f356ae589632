# tests of the platform net module
# The packaged cpp-httplib is a compiled library whose header must see the same
# feature macros it was built with, so it comes through pkg-config.
if(NOT TARGET PkgConfig::CPPHTTPLIB)
  pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
endif()
find_package(Threads REQUIRED)

oxa_add_test(platform_net_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ParseUrlTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WinInetTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InternetSessionTest.cpp
  LIBS platform_net platform_text PkgConfig::CPPHTTPLIB Threads::Threads)
