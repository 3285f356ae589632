# tests of the platform data module
oxa_add_test(platform_data_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CppSQLite3Test.cpp
  LIBS platform_data platform_system platform_text)
