# The migration page, its wizard, the transfer and its progress.
target_sources(oxamain_maintenance PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DlgDataMove.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/DlgDataMoveWizard.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/DlgDataMoveTransfer.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/MigrationRules.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/DlgTips.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/DlgProcess.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/DlgExVip.cpp)
