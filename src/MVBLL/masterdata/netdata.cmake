# netdata: the online-shop mirror of the master-data room
target_sources(MVBLL PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NetDataSteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetOrders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetProducts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetBills.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetShop.cpp)
