# The member page and its side panel; the member card and the import from customers;
# the points history and the levels with the points rule; member care.
include(${CMAKE_CURRENT_LIST_DIR}/list.cmake)
# What the member dialogs share: their look and their commands on the text road.
target_sources(oxamain_members PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MemberDialogLook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VipCardRequests.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/card.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/points.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/care.cmake)
