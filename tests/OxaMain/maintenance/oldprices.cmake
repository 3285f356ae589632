# Tests of the old-data conversion (oldprices).
target_sources(oxamain_olddata_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OldDataPricesTest.cpp
                                             ${CMAKE_CURRENT_LIST_DIR}/OldDataUsersTest.cpp
                                             ${CMAKE_CURRENT_LIST_DIR}/OldDataPicturesTest.cpp)
