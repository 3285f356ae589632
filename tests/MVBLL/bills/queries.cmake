# queries tests
list(APPEND MVBLL_BILLS_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/BillListsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillLookupsTest.cpp)
