# partners: sources of the master-data room's partners area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CustomerInsert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomerUpdate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomerDelete.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomerChecks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomerQueries.cpp)
