# The print-template kit: the template file and the pagination.
oxa_add_test(platform_print_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PrintTemplateFileTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PrintPaginationTest.cpp
  LIBS platform_ui platform_threads platform_system platform_base platform_text)
target_include_directories(platform_print_tests PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/kits/print)
