# The partner ledgers behind the receivables and payables reports.
target_sources(oxamain_receivables PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PartnerLedgerDlg.cpp)
