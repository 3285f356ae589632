# purchases: sources of the bills room's purchases area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PurBillPlaceholder.cpp)
