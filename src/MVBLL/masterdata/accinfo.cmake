# accinfo: sources of the master-data room's accinfo area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AccInfoBLLQueries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccInfoBLLWriters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccInfoBLLChange.cpp)
