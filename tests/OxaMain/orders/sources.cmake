# Sale orders: one binary per part of the order road, so each links on its own.
# The order page and the entry screen's frame.
oxamain_window_tests(oxamain_order_screen_tests)
target_compile_definitions(oxamain_order_screen_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
target_include_directories(oxamain_order_screen_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)
target_sources(oxamain_order_screen_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OrderPageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderScreenTest.cpp)

# The lines grid, its arithmetic, products and prices.
oxamain_window_tests(oxamain_order_lines_tests)
target_compile_definitions(oxamain_order_lines_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
target_include_directories(oxamain_order_lines_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)

# The save and its names.
oxamain_window_tests(oxamain_order_save_tests)
target_include_directories(oxamain_order_save_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)
target_sources(oxamain_order_save_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OrderSaveTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderNamesTest.cpp)

# Printing an order and importing its lines.
oxamain_window_tests(oxamain_order_print_tests)
target_include_directories(oxamain_order_print_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)
target_include_directories(oxamain_order_print_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/kits/print)
target_compile_definitions(oxamain_order_print_tests PRIVATE OXA_BIN_DIR="${OXA_BIN_DIR}"
  OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
add_dependencies(oxamain_order_print_tests note_templates)
target_sources(oxamain_order_print_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OrderPrintTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderImportTest.cpp)

# The order list and the hand-over to sales bills.
oxamain_window_tests(oxamain_order_list_tests)
target_compile_definitions(oxamain_order_list_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
target_include_directories(oxamain_order_list_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)

# The execution view and the list's export and print.
oxamain_window_tests(oxamain_order_view_tests)
target_include_directories(oxamain_order_view_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)
target_include_directories(oxamain_order_view_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/kits/print)
target_compile_definitions(oxamain_order_view_tests PRIVATE OXA_BIN_DIR="${OXA_BIN_DIR}"
  OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
add_dependencies(oxamain_order_view_tests note_templates)
# The lines: the plain rules, the grid and the products and prices on a screen.
target_sources(oxamain_order_lines_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OrderLinesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderGridTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderProductTest.cpp)
# The order list: states, filters, the lines and their shipping, the row actions, the hand-over.
target_sources(oxamain_order_list_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OrderListTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderShipTest.cpp)
# The execution view and the list's export and print.
target_sources(oxamain_order_view_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OrderExecutionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderListOutputTest.cpp)
