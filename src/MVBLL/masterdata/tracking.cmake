# tracking: the change-tracking helpers
target_sources(MVBLL PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ChangeTracking.cpp)
