# The order page and its entry screen, one file per concern.
target_sources(oxamain_orders PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OrderBillMainDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderBillEditDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderBillEditDlgKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderBillEditDlgLoad.cpp)
# The lines grid, its arithmetic, products and prices on a line.
target_sources(oxamain_orders PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OrderBillEditDlgGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderBillEditDlgLines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderBillEditDlgProduct.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderLines.cpp)
# The save and the names it resolves.
target_sources(oxamain_orders PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OrderBillEditDlgSave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderBillEditDlgNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderSaveRules.cpp)
# Printing an order and importing its lines.
target_sources(oxamain_orders PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OrderBillEditDlgPrint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderBillEditDlgImport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderPrintRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderImportRules.cpp)
# The order list, its actions and the hand-over to sales bills.
target_sources(oxamain_orders PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OrderBillListDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderBillListDlgQuery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderBillListDlgActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderBillListDlgShip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderListRules.cpp)
# The execution view and the list's export and print.
target_sources(oxamain_orders PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ViewSendCount.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderBillListDlgOutput.cpp)
