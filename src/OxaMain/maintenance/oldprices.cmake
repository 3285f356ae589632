# The old-data conversion: the price, member, operator, picture and memo steps.
target_sources(oxamain_maintenance PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OldDataPrices.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/OldDataPricesPictures.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/OldDataMembers.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/OldDataMembersLevels.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/OldDataUsers.cpp)
