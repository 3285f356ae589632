# The migration's identity check, shop list and account binding.
target_sources(oxamain_maintenance PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MigrationDialogRules.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/MigrationEngine.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/DlgVerify.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/DlgManageShop.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/DlgBindTlx.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/DlgBindTlxAccount.cpp)
