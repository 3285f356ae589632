# The receivables and payables reports and their host pages.
target_sources(oxamain_receivables PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PartnerMainDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerReportDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerReportDlgQuery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerReportDlgLedger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerReportDlgOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerReportRules.cpp)
