# The old-data conversion: the import page and its worker.
target_sources(oxamain_maintenance PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OXAUpdateDlg.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/OXAUpdateDlgImport.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/OldLedgerImportRules.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/LegacyPictureSeam.cpp)
