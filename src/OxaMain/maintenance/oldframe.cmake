# The old-data conversion: the run, the script runner and the store-level steps.
target_sources(oxamain_maintenance PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OldDataRun.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/OldDataScripts.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/OldDataStore.cpp)
