# The report frame: its rules without a window, and the frame on a page of the test's own.
target_sources(oxamain_framework_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ReportFrameRulesTest.cpp)
target_sources(oxamain_framework_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ReportFrameWindowTest.cpp)
