# printdata: sources of the master-data room's printdata area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PrintStaging.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintData.cpp)
