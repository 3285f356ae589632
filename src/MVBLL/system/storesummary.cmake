# storesummary: sources of the system room's storesummary area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StoreSummarySteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLStoreSummary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLExStoreSummary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLExStoreRemind.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoredSelect.cpp)
