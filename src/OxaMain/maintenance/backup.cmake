# The backup and restore page, the restore and its scripts.
target_sources(oxamain_maintenance PRIVATE ${CMAKE_CURRENT_LIST_DIR}/BackupDlg.cpp)
