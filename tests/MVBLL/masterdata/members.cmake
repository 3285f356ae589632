# members tests
list(APPEND MVBLL_MASTERDATA_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/MembersTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PointsTest.cpp)
