# The money-flow book: one binary (its parts share one rig); the plain rules' tests beside them.
oxamain_window_tests(oxamain_money_flow_tests)
target_compile_definitions(oxamain_money_flow_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
target_include_directories(oxamain_money_flow_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)
add_dependencies(oxamain_money_flow_tests note_templates)
target_sources(oxamain_money_flow_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AccListPageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccListEntryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccListOutputTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccListRowsTest.cpp)
# The book's print reads the shipped templates back.
target_compile_definitions(oxamain_money_flow_tests PRIVATE OXA_BIN_DIR="${OXA_BIN_DIR}")
target_include_directories(oxamain_money_flow_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/kits/print)

# The receipt and payment lists, their printing and export.
oxamain_window_tests(oxamain_acc_bill_query_tests)
target_compile_definitions(oxamain_acc_bill_query_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
target_include_directories(oxamain_acc_bill_query_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)
add_dependencies(oxamain_acc_bill_query_tests note_templates)
target_compile_definitions(oxamain_acc_bill_query_tests PRIVATE OXA_BIN_DIR="${OXA_BIN_DIR}")
target_include_directories(oxamain_acc_bill_query_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/kits/print)
target_sources(oxamain_acc_bill_query_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AccBillQueryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccBillQueryOutputTest.cpp)

# The fund statistics, the statements of account, the settlement accounts and the income and expense items.
include(${CMAKE_CURRENT_LIST_DIR}/fund-report.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/statement.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/accounts.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/items.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/performance.cmake)
