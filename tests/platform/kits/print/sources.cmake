# The print-template kit: design mode and the control's dialogs.
oxa_add_test(platform_print_tests OWN_MAIN
  SOURCES ${PROJECT_SOURCE_DIR}/tests/platform/ui/UiTestMain.cpp
          ${CMAKE_CURRENT_LIST_DIR}/NoteEditorTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/NoteDialogsTest.cpp
  LIBS platform_ui platform_threads platform_system platform_base platform_text)
target_include_directories(platform_print_tests PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/kits/print
  ${PROJECT_SOURCE_DIR}/src/platform/ui ${PROJECT_SOURCE_DIR}/tests/platform/ui)
