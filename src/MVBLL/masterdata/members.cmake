# members: sources of the master-data room's members area
target_sources(MVBLL PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MemberBLL.cpp)
