# The spreadsheet-files kit: what it writes read back, workbooks made by other
# programs (python3-openpyxl, python3-xlwt), and files it must refuse.
oxa_add_test(platform_workbook_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/WorkbookRoundTripTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/WorkbookForeignFilesTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/WorkbookBadFilesTest.cpp
  LIBS platform_ui platform_threads platform_system platform_base platform_text)
