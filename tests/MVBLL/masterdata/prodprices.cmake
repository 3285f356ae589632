# prodprices tests
list(APPEND MVBLL_MASTERDATA_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/CustomerPricesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomerPriceLookupsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomerPriceBatchesTest.cpp)
