# Print templates: field feed, settings file and the designer window; the template-order record against a
# stand-in order service and a real msbd.
oxamain_window_tests(oxamain_print_tests
  ${CMAKE_CURRENT_LIST_DIR}/PrintFieldFeedTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintSettingsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintDesignerTest.cpp)
oxa_add_test(oxamain_print_order_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/PrintOrderTest.cpp
  LIBS oxamain_test_support)
