# account: sources of the master-data room's account area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AccountBLLEntries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccountBLLDayEntries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccountBLLReceipts.cpp)
