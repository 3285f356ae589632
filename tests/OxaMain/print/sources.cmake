# Print templates: the template-order record against a stand-in order service and a real msbd.
oxa_add_test(oxamain_print_order_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/PrintOrderTest.cpp
  LIBS oxamain_test_support)
