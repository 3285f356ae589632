# accinfo tests
list(APPEND MVBLL_MASTERDATA_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/AccountsCheckTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccountsCreateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccountsChangeTest.cpp)
