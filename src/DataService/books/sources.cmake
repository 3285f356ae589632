target_sources(msbd_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillNumbers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoneyBook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StockLedger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StockCost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderDelivery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemberPoints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerBalances.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BooksRepair.cpp
)
