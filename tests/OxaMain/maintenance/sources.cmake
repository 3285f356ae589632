# Data maintenance: the exit backup window against a real store.
oxamain_window_tests(oxamain_maintenance_tests ${CMAKE_CURRENT_LIST_DIR}/ExitBackupTest.cpp)
# The import dialog of the lists and the contacts import.
target_sources(oxamain_maintenance_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ImportDialogTest.cpp
                                                 ${CMAKE_CURRENT_LIST_DIR}/ContactsImportTest.cpp)
target_include_directories(oxamain_maintenance_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)
target_compile_definitions(oxamain_maintenance_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
