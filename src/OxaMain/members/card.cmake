# The member card and the import of customers as members.
target_sources(oxamain_members PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MemberCardRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemberImportRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgVipInsert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgVipInsertLists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgVipInsertSave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgVipImport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunMemberCard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunMemberImport.cpp)
