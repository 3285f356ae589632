# Member care and its SMS panel.
target_sources(oxamain_members PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CareRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgVipCarefor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgVipCareforSend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunMemberCare.cpp)
