# numbering: sources of the system room's numbering area
target_sources(MVBLL PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SysBLLJournal.cpp)
