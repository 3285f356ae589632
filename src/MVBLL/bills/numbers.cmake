# numbers: sources of the bills room's numbers area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillCodeChecks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillNumbering.cpp)
