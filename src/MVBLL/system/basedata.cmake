# basedata: sources of the system room's basedata area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BaseBLLFlat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseBLLTree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseBLLProject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseBLLIndustry.cpp)
