# Reports and stock recalculation; data maintenance and session end;
# synchronisation and task progress.
target_sources(oxamain_client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MVGetJsonDataReports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVGetJsonDataMaintenance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVGetJsonDataSync.cpp)
# The bound network account, read by the main window.
target_sources(oxamain_client PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MVGetJsonDataSyncNetId.cpp)
