# delivery: sources of the bills room's delivery area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OrderDelivery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderDeliveryReads.cpp)
