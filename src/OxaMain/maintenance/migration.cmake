# The migration page, its wizard, the transfer and its progress.
target_sources(oxamain_maintenance PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DlgDataMove.cpp)
