# members: sources of the master-data room's members area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MemberLevels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemberLists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemberCards.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemberPoints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemberRules.cpp)
