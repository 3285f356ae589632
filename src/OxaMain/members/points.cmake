# The points history with its exchange; the levels and the points rule.
target_sources(oxamain_members PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RunPointsHistory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunMemberLevels.cpp)
