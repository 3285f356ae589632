# Tests of the old-data conversion (oldstock).
target_sources(oxamain_olddata_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OldDataStockTest.cpp
                                             ${CMAKE_CURRENT_LIST_DIR}/OldDataMoneyTest.cpp)
