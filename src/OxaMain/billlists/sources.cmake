# The bill container page and the bill list.
target_sources(oxamain_billlists PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillMainDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillListDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillListDlgGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillListDlgFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillListDlgActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillListDlgExport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillExportRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaleOrderHandover.cpp)
# The payment-flow report: its window, query, printing and export, and its rules.
target_sources(oxamain_billlists PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DialogPosflowReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogPosflowReportQuery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogPosflowReportPrint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PosflowRules.cpp)
# The statistics report's detail page.
target_sources(oxamain_billlists PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillRptDetail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillRptDetailLoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillRptDetailOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillRptDetailRules.cpp)
# The statistics report: its container and summary page.
target_sources(oxamain_billlists PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BillRptMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillRptDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillRptDlgQuery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillRptDlgOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillRptRules.cpp)
# Sales by salesperson: the page, its report, printing and export, its rules.
target_sources(oxamain_billlists PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SellerList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SellerListReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SellerListPrint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SellerListRules.cpp)
