# The fund statistics report (one class over files by concern) and its rules over plain values.
target_sources(oxamain_finance PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AccReportDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccReportDlgQuery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccReportDlgChart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccReportDlgOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccReportRules.cpp)
