# The product pickers of other screens: the unit drop-down and the category tree.
target_sources(oxamain_products PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProdUnitDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CategoryRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProdTypeSelDlg.cpp)
# The product list.
target_sources(oxamain_products PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProdListDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProdListDlgLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProdListDlgGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProdListDlgActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProdListDlgPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProdListDlgUnits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProdListDlgTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProdListDlgOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProdListExportRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProdListDlgLater.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureQueue.cpp)
# The category dialog of the product list's tree.
target_sources(oxamain_products PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ProductTypeAdd.cpp)
# The page that enters one product's prices for many partners (hosted by the wholesale price screen).
target_sources(oxamain_products PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PriceEntryGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProdComPriceDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProdComPriceDlgRows.cpp)
