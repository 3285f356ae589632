# stockprints: sources of the bills room's stockprints area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProfitPrints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StockFlowPrints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LedgerPrint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillRptPrints.cpp)
