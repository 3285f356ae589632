# The old-data conversion: the master-data steps.
target_sources(oxamain_maintenance PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OldDataMasterUnits.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/OldDataMasterProjects.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/OldDataMasterProducts.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/OldDataMasterPartners.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/OldDataMasterAccounts.cpp)
