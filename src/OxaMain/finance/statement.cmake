# The statements of account (one class over files by concern) and their rules over plain values.
target_sources(oxamain_finance PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DlgStatementAccount.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgStatementAccountQuery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgStatementAccountOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatementRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatementRulesPrint.cpp)
