# The report pages' shared frame (one class over files by concern) and its rules without a window.
target_sources(oxamain_framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ReportFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportFrameGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportFrameOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportFrameRules.cpp)
