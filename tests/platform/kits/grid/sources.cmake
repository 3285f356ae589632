# The spreadsheet grid kit: its cells and calls, and the notifications of the user's mouse and keys.
oxa_add_test(platform_grid_tests OWN_MAIN
  SOURCES ${PROJECT_SOURCE_DIR}/tests/platform/ui/UiTestMain.cpp
          ${CMAKE_CURRENT_LIST_DIR}/GridCellsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/GridNotificationsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/GridLookTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/GridExportTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/GridWholeLooksTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/GridListCellsTest.cpp
  LIBS platform_ui platform_threads platform_system platform_base platform_text)
target_include_directories(platform_grid_tests PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/ui
  ${PROJECT_SOURCE_DIR}/tests/platform/ui)
