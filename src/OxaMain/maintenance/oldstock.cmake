# The old-data conversion: the stock and money-flow steps.
target_sources(oxamain_maintenance PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OldDataStock.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/OldDataMoney.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/OldDataMoneyTransfers.cpp)
