# purchases: sources of the bills room's purchases area
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PurBillChange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PurBillLines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PurBillPartner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PurBillSave.cpp)
