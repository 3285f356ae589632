# The backup and restore page: its rules, the local backup, the restore and its scripts.
oxamain_window_tests(oxamain_backup_tests
  ${CMAKE_CURRENT_LIST_DIR}/RestoreScriptsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackupRestoreTest.cpp)
target_link_libraries(oxamain_backup_tests PRIVATE mvbll_test_support)
