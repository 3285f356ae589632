# Tests of the old-data conversion (oldmaster).
target_sources(oxamain_olddata_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OldDataMasterCatalogueTest.cpp
                                             ${CMAKE_CURRENT_LIST_DIR}/OldDataMasterPartiesTest.cpp
                                             ${CMAKE_CURRENT_LIST_DIR}/OldDataMasterReadBackTest.cpp)
