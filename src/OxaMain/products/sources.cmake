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
  ${CMAKE_CURRENT_LIST_DIR}/ProdListDlgPictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProdListDlgImport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProductImportRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureQueue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StockByBills.cpp)
# The category dialog of the product list's tree.
target_sources(oxamain_products PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ProductTypeAdd.cpp)
# The page that enters one product's prices for many partners (hosted by the wholesale price screen).
target_sources(oxamain_products PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PriceEntryGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProdComPriceDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProdComPriceDlgRows.cpp)
# The price search's in-place product editor.
target_sources(oxamain_products PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PriceSearchEditDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PriceSearchEditRules.cpp)
# The product pictures without a window: files, rows and the cloud passes.
target_sources(oxamain_products PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProductPictures.cpp)
# The price search page "报价" and its rules.
target_sources(oxamain_products PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PriceSearchRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PriceSearchDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PriceSearchDlgQuery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PriceSearchDlgList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PriceSearchDlgPaging.cpp)
# The picture chooser: a picture file cropped into a product picture.
target_sources(oxamain_products PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PictureChooserRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProductPicDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProductPicDlgPaint.cpp)
# The two dialogs of the industry product library (opened by no screen yet).
target_sources(oxamain_products PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NetPriceCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZgProdInportDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZgProdInportDlgPaint.cpp)
