# The old-data conversion: the import page and its worker.
target_sources(oxamain_maintenance PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OXAUpdateDlg.cpp)
