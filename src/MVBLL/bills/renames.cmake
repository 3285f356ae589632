# renames: sources of the bills room's renames area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RenameCopies.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillRenames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LedgerRenames.cpp)
