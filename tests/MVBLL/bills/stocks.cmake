# stocks tests
list(APPEND MVBLL_BILLS_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/StockCostTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StockLedgerTest.cpp)
