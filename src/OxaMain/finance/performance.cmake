# The business performance report (one class over files by concern) and its rules over plain values.
target_sources(oxamain_finance PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AccProfitDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccProfitDlgQuery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccProfitDlgOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccProfitRules.cpp)
