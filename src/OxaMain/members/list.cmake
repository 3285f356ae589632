# The member page "会员管理" and its side panel.
target_sources(oxamain_members PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DlgVIPMember.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgVIPMemberLoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgVIPMemberRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VipMemberRules.cpp)
