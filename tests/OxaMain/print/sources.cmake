# The print designer: field feed, settings file and the designer window.
oxamain_window_tests(oxamain_print_tests
  ${CMAKE_CURRENT_LIST_DIR}/PrintFieldFeedTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintSettingsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintDesignerTest.cpp)
