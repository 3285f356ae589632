# accountreports tests
list(APPEND MVBLL_MASTERDATA_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/AccountReportsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccountPrintsTest.cpp)
