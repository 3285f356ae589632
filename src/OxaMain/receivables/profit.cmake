# The profit report (one class over files by concern) and its rules over plain values.
target_sources(oxamain_receivables PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProfitListDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProfitListDlgQuery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProfitListDlgDetail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProfitListDlgChart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProfitListDlgLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProfitListDlgPrint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProfitRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProfitRulesPrint.cpp)
