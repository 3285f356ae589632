# reportprints: sources of the master-data room's reportprints area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ReportPrints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportPrintsLists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportPrintsOrder.cpp)
