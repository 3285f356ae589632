# stockreports: sources of the bills room's stockreports area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StockReports.cpp)
