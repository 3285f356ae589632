# memos: sources of the system room's memos area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AcctiveNoteInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemoRepeat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLMemos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLAppSwitches.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLTips.cpp)
