# prints: sources of the bills room's prints area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillPrintStaging.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillPrints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillListPrints.cpp)
