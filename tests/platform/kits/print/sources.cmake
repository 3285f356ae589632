# The print-template kit: printing, preview, printers and the printer set-up of the template control.
oxa_add_test(platform_print_tests OWN_MAIN
  SOURCES ${PROJECT_SOURCE_DIR}/tests/platform/ui/UiTestMain.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PrintPdfTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/NoteViewTest.cpp
  LIBS platform_ui platform_threads platform_system platform_base platform_text)
target_include_directories(platform_print_tests PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/ui
  ${PROJECT_SOURCE_DIR}/src/platform/kits/print ${PROJECT_SOURCE_DIR}/tests/platform/ui)
target_compile_definitions(platform_print_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots/print")
