# Receipts and payments: one binary for the screen (its parts share one rig).
oxamain_window_tests(oxamain_recpay_tests)
target_compile_definitions(oxamain_recpay_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots"
  OXA_BIN_DIR="${OXA_BIN_DIR}")
target_include_directories(oxamain_recpay_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui
  ${CMAKE_SOURCE_DIR}/src/platform/kits/print)
add_dependencies(oxamain_recpay_tests note_templates)
# The account rows: their events, the picker's answers, the row operations and the total.
target_sources(oxamain_recpay_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/RecPayAccountsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecPayRowsTest.cpp)
# Saving, loading and printing a bill.
target_sources(oxamain_recpay_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/RecPaySaveTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecPayPrintTest.cpp)
# The screen itself and its plain rules.
target_sources(oxamain_recpay_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/RecPayScreenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecPayRulesTest.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/report.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ledger.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/profit.cmake)
