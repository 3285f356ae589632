# basedata tests
list(APPEND MVBLL_SYSTEM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/BaseDataTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProjectItemsTest.cpp)
