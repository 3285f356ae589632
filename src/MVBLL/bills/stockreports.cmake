# stockreports: sources of the bills room's stockreports area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StockStatistics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StockCharts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StockProductLedger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StockBillLines.cpp)
