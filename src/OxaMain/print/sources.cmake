# Print templates: the field feed, the print settings file, the designer window over the template control and its
# print options dialog; the order record of the template-order service; the template centre page.
target_sources(oxamain_print PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PrintFieldFeed.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintSettingsFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintAlternatives.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintDlgCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintDlgSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportPrint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintSetDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintOrderService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrinterDemoOrder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrinterDemoOrderRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintParentDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintParentDlgList.cpp)
