# The cloud-sync pages: their rules without a window (a binary of its own, the
# suite being the pages'), and the pages on a real service whose cloud_sync= is
# the cloud-sync stand-in.
oxamain_window_tests(oxamain_cloudsync_rules_tests ${CMAKE_CURRENT_LIST_DIR}/CloudSyncRulesTest.cpp)
oxamain_window_tests(oxamain_cloudsync_tests ${CMAKE_CURRENT_LIST_DIR}/CloudSyncPageTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/DataService/CloudSyncStandIn.cpp)
target_include_directories(oxamain_cloudsync_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/DataService
  ${CMAKE_SOURCE_DIR}/src/platform/ui)
