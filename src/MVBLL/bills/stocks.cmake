# stocks: sources of the bills room's stocks area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProductLedger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StocksBLLCost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StocksBLLCostSteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StocksBLLLedger.cpp)
