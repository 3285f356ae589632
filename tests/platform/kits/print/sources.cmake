# The print-template kit: the template file, the pagination, the templates shipped in Bin, design mode and the
# control's dialogs, printing, preview, printers and the printer set-up.
oxa_add_test(platform_print_tests OWN_MAIN
  SOURCES ${PROJECT_SOURCE_DIR}/tests/platform/ui/UiTestMain.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PrintTemplateFileTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PrintPaginationTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ShippedTemplatesTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/NoteEditorTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/NoteDialogsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PrintPdfTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/NoteViewTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/StockTemplatesTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/MoneyReportTemplatesTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ReceivableTemplatesTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PerformanceTemplatesTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/LedgerTemplatesTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ProfitTemplatesTest.cpp
  LIBS platform_ui platform_threads platform_system platform_base platform_text)
target_include_directories(platform_print_tests PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/kits/print
  ${PROJECT_SOURCE_DIR}/src/platform/ui ${PROJECT_SOURCE_DIR}/tests/platform/ui)
target_compile_definitions(platform_print_tests PRIVATE OXA_BIN_DIR="${OXA_BIN_DIR}"
  OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots/print")
# The shipped templates and settings files are read where the build lays them out.
add_dependencies(platform_print_tests note_templates runtime_tree)
