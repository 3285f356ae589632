# The main window's seam, and the text road, cloud engine envelope and portal requests that its services share.
target_sources(oxamain_host PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MainHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextRequests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CloudEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PortalApi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PortalXml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PortalSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebExchange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HelpPage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CloudAccount.cpp)
