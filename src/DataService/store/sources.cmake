target_sources(msbd_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Database.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StorePool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CleanStopMark.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultSet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QueryView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqlText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PasswordHash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Schema.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Seed.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BuiltInMerge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Authorizer.cpp
)
