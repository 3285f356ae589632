# The local data service client: transport, request frame, one file per command family.
target_sources(oxamain_client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ClientHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonAccess.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReplyHelpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultTable.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/transport.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/operations.cmake)
