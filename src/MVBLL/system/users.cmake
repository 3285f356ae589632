# users: sources of the system room's users area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLOperators.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLRights.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RightStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLResourceTree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLLogin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLAccountSafety.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLPreferences.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLViewRights.cpp)
