# The main window's seam, and the text road and cloud engine envelope that its services share.
target_sources(oxamain_host PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MainHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextRequests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CloudEngine.cpp)
