# recpay tests
list(APPEND MVBLL_MASTERDATA_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/RecPayTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecPayPrintTest.cpp)
