# Data maintenance: the exit backup window (and its start-up upgrade mode).
target_sources(oxamain_maintenance PRIVATE ${CMAKE_CURRENT_LIST_DIR}/BackUpBeforExit.cpp)
# The import dialog of the lists and the contacts import.
target_sources(oxamain_maintenance PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DataImprotDlg.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/DataImprotDlgTemplates.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/ContactsImport.cpp)
