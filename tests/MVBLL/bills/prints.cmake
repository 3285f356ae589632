# prints tests
list(APPEND MVBLL_BILLS_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/BillPrintTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillListPrintTest.cpp)
