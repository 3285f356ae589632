# The Cool Scrollbar kit: its band, scroll information, parts, custom drawing and presses.
oxa_add_test(platform_coolsb_tests OWN_MAIN
  SOURCES ${PROJECT_SOURCE_DIR}/tests/platform/ui/UiTestMain.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CoolScrollBarTest.cpp
  LIBS platform_ui platform_threads platform_system platform_base platform_text)
target_include_directories(platform_coolsb_tests PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/ui
  ${PROJECT_SOURCE_DIR}/tests/platform/ui)
