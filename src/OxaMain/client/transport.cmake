# CMarlow and CSyncMsg.
target_sources(oxamain_client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Marlow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarlowExchange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarlowHttp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarlowProcess.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarlowText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarlowTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarlowLogin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SyncMsg.cpp)
