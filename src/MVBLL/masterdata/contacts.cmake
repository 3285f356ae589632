# contacts: sources of the master-data room's contacts area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ContactGroups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Contacts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContactQueries.cpp)
