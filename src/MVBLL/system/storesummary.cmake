# storesummary: sources of the system room's storesummary area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLStoreSummary.cpp)
