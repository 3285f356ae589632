# The zip kit (the tests make their untrusted archives with libzip directly).
pkg_check_modules(PACKLET_TEST_LIBZIP REQUIRED IMPORTED_TARGET libzip)
oxa_add_test(platform_packlet_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PackletTest.cpp
  LIBS platform_system platform_text Qt6::Core PkgConfig::PACKLET_TEST_LIBZIP)
