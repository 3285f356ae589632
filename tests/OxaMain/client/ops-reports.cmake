# Reports and stock recalculation; data maintenance and session end;
# synchronisation and task progress.
oxa_add_test(oxamain_reports_client_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ReportsOpsSupport.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ReportsOpsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/MaintenanceOpsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SyncOpsTest.cpp
  LIBS oxamain_test_support)
