# The money-flow book (one class over files by concern), its rules over plain
# values, and the receipt and payment lists.
target_sources(oxamain_finance PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AccListDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccListDlgEntry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccListDlgOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccListDlgRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoneyFlowRulesBook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoneyFlowRulesEntry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoneyFlowRulesPrint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoneyFlowRulesRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccBillQeuryDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccBillQeuryDlgOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccBillQueryRules.cpp)
# The fund statistics, the statements of account, the settlement accounts and the income and expense items.
include(${CMAKE_CURRENT_LIST_DIR}/fund-report.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/statement.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/accounts.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/items.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/performance.cmake)
