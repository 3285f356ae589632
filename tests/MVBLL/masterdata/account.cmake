# account tests
list(APPEND MVBLL_MASTERDATA_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/JournalEntriesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DayEntriesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReceiptsTest.cpp)
