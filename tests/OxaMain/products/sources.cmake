# (tests of the product list, its drop-downs and its category dialog)
target_sources(oxamain_products_tests PRIVATE)
set_property(TARGET oxamain_products_tests APPEND PROPERTY INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src/platform/ui)
target_compile_definitions(oxamain_products_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")

# The owner-drawn selection list and the unit drop-down with the panel's units.
target_sources(oxamain_products_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InsertListTest.cpp)
target_sources(oxamain_products_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProdUnitTest.cpp)
# The edit panel and the row actions.
target_sources(oxamain_products_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProdListPanelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProdListActionsTest.cpp)
# The product list's frame and layout.
target_sources(oxamain_products_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProdListFrameTest.cpp)
# The category dialog and the category tree of the product list.
target_sources(oxamain_products_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProductTypeAddTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProdListTypesTest.cpp)
# The product grid: pages, paging, search and the zero-stock switch.
target_sources(oxamain_products_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProdListGridTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProdListGridSearchTest.cpp)
# The page that enters one product's prices for many partners.
target_sources(oxamain_products_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProdComPriceTest.cpp)
# Export, printing and the stock report of the product list.
target_sources(oxamain_products_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProdListExportTest.cpp)
# The price search's in-place product editor and its rules.
target_sources(oxamain_products_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PriceSearchEditRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PriceSearchEditTest.cpp)
# The import of products from a workbook.
target_sources(oxamain_products_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProductImportTest.cpp)
# The picture chooser: its rules and the dialog.
target_sources(oxamain_products_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProductPicDlgTest.cpp)
# The price search page "报价": its rules and the page against a real store.
target_sources(oxamain_products_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PriceSearchRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PriceSearchTest.cpp)
# The product pictures: the routines, the cloud disk's seam and the download, the panel's picture.
target_sources(oxamain_products_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProductPicturesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProductPicturesPanelTest.cpp)
# The industry library's update window and import picker.
target_sources(oxamain_products_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NetPriceCheckTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZgProdImportTest.cpp)
