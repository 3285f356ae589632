# The cloud-disk backup and restore and its dialog: the rules headless, the
# work against a real service over a cloud disk of the test's own, the window.
pkg_check_modules(CLOUDDISK_TEST_LIBZIP REQUIRED IMPORTED_TARGET libzip)
oxamain_window_tests(oxamain_clouddisk_tests
  ${CMAKE_CURRENT_LIST_DIR}/CloudDiskFake.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CloudDiskBackupTest.cpp)
target_link_libraries(oxamain_clouddisk_tests PRIVATE mvbll_test_support PkgConfig::CLOUDDISK_TEST_LIBZIP)
