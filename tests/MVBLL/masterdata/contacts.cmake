# contacts tests
list(APPEND MVBLL_MASTERDATA_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/ContactsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContactGroupsTest.cpp)
