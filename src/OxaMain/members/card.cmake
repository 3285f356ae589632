# The member card and the import of customers as members.
target_sources(oxamain_members PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RunMemberCard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunMemberImport.cpp)
