# The start-up upgrade of an older installation's data; clearing and carrying forward.
target_sources(oxamain_maintenance PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DlgClearData.cpp)
