# The points history with its exchange; the levels and the points rule.
target_sources(oxamain_members PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PointsHistoryRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgVIPHistory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgVIPHistoryActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunPointsHistory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelSetRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgVipLevelset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgVipLevelsetEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunMemberLevels.cpp)
