# Tests of the old-data conversion (oldframe).
target_sources(oxamain_olddata_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OldDataStoreTest.cpp
                                             ${CMAKE_CURRENT_LIST_DIR}/OldLedgerScriptsTest.cpp)
