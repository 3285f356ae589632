# orders tests
list(APPEND MVBLL_BILLS_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/SaleOrderChangeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaleOrderSaveTest.cpp)
