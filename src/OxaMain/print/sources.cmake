# Print templates: the order record of the template-order service.
target_sources(oxamain_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PrintOrderService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrinterDemoOrder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrinterDemoOrderRows.cpp)
