# Tests of the old-data conversion (oldgolden): a booked 青禾簿 ledger through each caller's run.
target_sources(oxamain_olddata_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OldLedgerFixture.cpp
                                             ${CMAKE_CURRENT_LIST_DIR}/OldDataGoldenTest.cpp)
target_compile_definitions(oxamain_olddata_tests PRIVATE OXA_OLDDATA_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/golden")
