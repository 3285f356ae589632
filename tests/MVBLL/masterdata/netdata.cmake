# the online-shop mirror's tests
list(APPEND MVBLL_MASTERDATA_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/NetDataTest.cpp)
