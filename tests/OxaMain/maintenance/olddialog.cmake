# Tests of the old-data conversion (olddialog).
target_sources(oxamain_olddata_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OldLedgerImportTest.cpp)
