# prodqueries tests
list(APPEND MVBLL_MASTERDATA_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/ProductsQueriesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProductCacheTest.cpp)
