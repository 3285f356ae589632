# numbering tests
list(APPEND MVBLL_SYSTEM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/NumberingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JournalTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClearingTest.cpp)
