# The old-data conversion: the bill steps.
target_sources(oxamain_maintenance PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OldDataBillsRules.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/OldDataBillsCommon.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/OldDataBillsSale.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/OldDataBillsPur.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/OldDataBillsOrder.cpp)
