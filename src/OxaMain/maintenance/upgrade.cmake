# The start-up upgrade of an older installation's data; clearing and carrying forward.
target_sources(oxamain_maintenance PRIVATE ${CMAKE_CURRENT_LIST_DIR}/BackUpBeforExitUpgrade.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/DlgClearData.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/DlgClearDataPaint.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/ClearDataRules.cpp)
