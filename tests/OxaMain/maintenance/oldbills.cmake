# Tests of the old-data conversion (oldbills).
target_sources(oxamain_olddata_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OldDataBillsTest.cpp)
