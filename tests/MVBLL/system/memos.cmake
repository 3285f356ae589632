# memos tests
list(APPEND MVBLL_SYSTEM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/MemoTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TipsTest.cpp)
