# settings: sources of the system room's settings area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OnlineServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLStoreInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLFuncs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLOnline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLPrintSetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLSystemInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SysBLLIndustry.cpp)
