# orders: sources of the bills room's orders area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OrderSaleChange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderSaleLines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderSaleSave.cpp)
