# partners: sources of the master-data room's partners area
target_sources(MVBLL PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CustomerBLLPlaceholder.cpp)
