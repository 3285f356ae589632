# The bill entry screen, the bill list and their container.
oxamain_window_tests(oxamain_bill_tests)
target_compile_definitions(oxamain_bill_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")

# The screen's set-up, header, keys, layout and number.
target_sources(oxamain_bill_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillScreenTest.cpp)
target_include_directories(oxamain_bill_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)

# The lines and their arithmetic, row commands.
target_sources(oxamain_bill_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillLinesTest.cpp)

# Products, units, partners on the bill; loading a bill.
target_sources(oxamain_bill_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillProductTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillLoadTest.cpp)

# The bill list and the container.
target_sources(oxamain_bill_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillListTest.cpp)
# Its picture reaches the window's widget through the ui module's map.
target_include_directories(oxamain_bill_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)
# The shipped list templates are read from Bin.
target_include_directories(oxamain_bill_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/kits/print)
target_compile_definitions(oxamain_bill_tests PRIVATE OXA_BIN_DIR="${OXA_BIN_DIR}")
add_dependencies(oxamain_bill_tests note_templates)

# The item grid's column types, held for the rows added later.
target_sources(oxamain_bill_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillGridGrowthTest.cpp)

# The export of the listed bills' item lines, read back from the written file.
target_sources(oxamain_bill_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillListExportTest.cpp)
# The import of bill lines: the reading rules and the screen's import.
target_sources(oxamain_bill_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillLineImportTest.cpp)

# The payment-flow report: its rules, the screen against a loopback engine, print and export.
target_sources(oxamain_bill_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PosflowReportTest.cpp)
# The statistics report's detail page: its rules, its load on a real service (every
# product in one request, or product by product behind a stand-in that refuses that),
# print variables, the export read back, the way back and its pictures.
target_sources(oxamain_bill_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillRptDetailTest.cpp)
# The statistics report: its rules, its container and its summary page.
target_sources(oxamain_bill_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillRptRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillRptMainTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillRptTest.cpp)
# Sales by salesperson: its rules, the workbook read back, the page on a real service.
target_sources(oxamain_bill_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SellerListTest.cpp)
