# The stock reports: the host page, the stock statistics with its chart and
# print, the stock ledger of one product with its print, the stock warnings.
target_sources(oxamain_stock PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StockRights.cpp)
# The host page and the stock statistics report with its chart and print.
target_sources(oxamain_stock PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProdStockMainDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CostListDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CostListDlgLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CostListDlgQuery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CostListDlgChart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CostListDlgPrint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CostListRules.cpp)
# The stock ledger of one product.
target_sources(oxamain_stock PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CostItemListDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CostItemListDlgLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CostItemListDlgLoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CostItemListDlgOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CostItemListRules.cpp)
# The stock warning report.
target_sources(oxamain_stock PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DlgPrewarinList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgPrewarinListGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DlgPrewarinListOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrewarinListRules.cpp)
