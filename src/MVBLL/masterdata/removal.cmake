# removal: sources of the master-data room's removal area
target_sources(MVBLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ProductsRemoval.cpp)
