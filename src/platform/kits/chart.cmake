# The chart kit: the chart control's window class, drawn with Qt Charts.
target_sources(platform_ui PRIVATE
  kits/chart/ChartControl.cpp
  kits/chart/ChartView.cpp)
target_link_libraries(platform_ui PRIVATE Qt6::Charts)
