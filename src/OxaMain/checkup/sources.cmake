# The forum and portal requests that the check-up and notice screens share.
target_sources(oxamain_checkup PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ForumPortal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ForumReplies.cpp)
