# arrears: sources of the bills room's arrears area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OpeningArrears.cpp)
