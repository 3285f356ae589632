target_sources(msbd_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ServiceConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServiceState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SessionTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginThrottle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Dispatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReplyWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpServer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RequestLimits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RequestScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorkerPool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TaskTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CloudSyncAddress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CloudSyncClient.cpp
)
