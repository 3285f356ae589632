# orders: sources of the bills room's orders area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OrderSaleBLLSave.cpp)
