# Deliveries, customer prices, address book and members, purchase and sales
# bills; the line table every save of lines takes.
target_sources(oxamain_client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TextRowTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVGetJsonDataDeliveries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVGetJsonDataCustomerPrices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVGetJsonDataMembers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVGetJsonDataBills.cpp)
