# sales: sources of the bills room's sales area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SaleBillSave.cpp)
