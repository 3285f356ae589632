# numbering: sources of the system room's numbering area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLJournal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChangeTracking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLOperateLog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLBillCode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLClearing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLImportData.cpp)
