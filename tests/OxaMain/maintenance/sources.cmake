# Data maintenance: the exit backup window against a real store.
oxamain_window_tests(oxamain_maintenance_tests ${CMAKE_CURRENT_LIST_DIR}/ExitBackupTest.cpp)
# The import dialog of the lists and the contacts import.
target_sources(oxamain_maintenance_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ImportDialogTest.cpp
                                                 ${CMAKE_CURRENT_LIST_DIR}/ContactsImportTest.cpp)
target_include_directories(oxamain_maintenance_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)
target_compile_definitions(oxamain_maintenance_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
# The old-data conversion: its steps, scripts and golden run on an old ledger
# and a cleared copy of a real store (ConversionRig).
oxamain_window_tests(oxamain_olddata_tests ${CMAKE_CURRENT_LIST_DIR}/ConversionRig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConversionStoreTest.cpp)
target_link_libraries(oxamain_olddata_tests PRIVATE mvbll_test_support)
target_compile_definitions(oxamain_olddata_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
include(${CMAKE_CURRENT_LIST_DIR}/oldframe.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/oldmaster.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/oldbills.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/oldstock.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/oldprices.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/olddialog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/oldgolden.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/backup.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/upgrade.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/migverify.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/migration.cmake)
