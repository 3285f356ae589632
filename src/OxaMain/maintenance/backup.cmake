# The backup and restore page, the restore and its scripts; the worker the
# restore and the old-ledger import share; the steps of a takeover they share
# with the cloud-disk restore.
target_sources(oxamain_maintenance PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BackupDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackupDlgBackup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackupDlgRestore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackupDlgScripts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackupRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TakeOverWorker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreTakeOver.cpp)
