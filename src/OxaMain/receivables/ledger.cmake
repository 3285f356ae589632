# The partner ledgers behind the receivables and payables reports: one class over files by concern, the
# twins' differences and templates, and its rules without a window.
target_sources(oxamain_receivables PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PartnerLedgerDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerLedgerDlgLoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerLedgerDlgOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerLedgerTwins.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerLedgerRules.cpp)
