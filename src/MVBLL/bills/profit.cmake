# profit: sources of the bills room's profit area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProfitReports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProfitCharts.cpp)
