# purchases tests
list(APPEND MVBLL_BILLS_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/PurBillDeleteTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PurBillTest.cpp)
