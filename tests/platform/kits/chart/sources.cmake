# The chart kit: what the chart holds after the host's calls, and what it draws.
oxa_add_test(platform_chart_tests OWN_MAIN
  SOURCES ${PROJECT_SOURCE_DIR}/tests/platform/ui/UiTestMain.cpp
          ${CMAKE_CURRENT_LIST_DIR}/MSChartTest.cpp
  LIBS platform_ui platform_threads platform_system platform_base platform_text)
target_include_directories(platform_chart_tests PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/ui
  ${PROJECT_SOURCE_DIR}/tests/platform/ui)
target_compile_definitions(platform_chart_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots/chart")
