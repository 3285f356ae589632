# sales: sources of the bills room's sales area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SaleLineRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaleBillSave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaleBillLines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaleBillChange.cpp)
