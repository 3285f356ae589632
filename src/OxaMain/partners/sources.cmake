# Customers and suppliers: the partner lists with their card, import, export and
# print, and the wholesale price screen with its entry pages.
target_sources(oxamain_partners PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PartnerListKind.cpp)
# Partner import, export and print; wholesale price import and export.
target_sources(oxamain_partners PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PartnerImportRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerImport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerExportPrint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PriceImportRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PriceImport.cpp)
# The customer and supplier lists with their card and row actions.
target_sources(oxamain_partners PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PartnerListRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerListDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerListDlgLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerListDlgGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerListDlgCard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerListDlgRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerListDlgTransfer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustListDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SuppListDlg.cpp)
# The wholesale price screen: the price list and the by-partner entry page.
target_sources(oxamain_partners PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CustPriceRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomerPriceDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComComPriceDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComComPriceDlgRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComComPriceDlgSave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustPriceMainDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustPriceMainDlgFilters.cpp)
