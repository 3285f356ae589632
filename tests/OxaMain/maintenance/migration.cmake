# Tests of the migration: the transfer, the wizard and the exit after it, on scripted replies.
oxamain_window_tests(oxamain_migration_tests ${CMAKE_CURRENT_LIST_DIR}/MigrationTransferTest.cpp
                                             ${CMAKE_CURRENT_LIST_DIR}/MigrationWizardTest.cpp
                                             ${CMAKE_CURRENT_LIST_DIR}/MigrationExitTest.cpp)
target_include_directories(oxamain_migration_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/OxaMain/shell)
