# Data maintenance: the exit backup window (and its start-up upgrade mode).
target_sources(oxamain_maintenance PRIVATE ${CMAKE_CURRENT_LIST_DIR}/BackUpBeforExit.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/BackupFileCheck.cpp)
# The import dialog of the lists and the contacts import.
target_sources(oxamain_maintenance PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DataImprotDlg.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/DataImprotDlgTemplates.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/ContactsImport.cpp)
# The old-data conversion: its at-once target on the store's copy, the shared
# text helpers; the run, the scripts and the steps by group; the import page.
target_sources(oxamain_maintenance PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ConversionStore.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/OldDataText.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/oldframe.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/oldmaster.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/oldbills.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/oldstock.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/oldprices.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/olddialog.cmake)
# Backup and restore, the start-up upgrade, clearing, and the migration to the sister product.
include(${CMAKE_CURRENT_LIST_DIR}/backup.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/upgrade.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/migverify.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/migration.cmake)
