# The bill container page and the bill list.
target_sources(oxamain_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillMainDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillListDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillListDlgGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillListDlgFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillListDlgActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillListDlgExport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillExportRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaleOrderHandover.cpp)
# The statistics report: its container and summary page, its detail page.
target_sources(oxamain_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillRptDetail.cpp)
# Sales by salesperson: the page, its report, printing and export, its rules.
target_sources(oxamain_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SellerList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SellerListReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SellerListPrint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SellerListRules.cpp)
