oxa_add_test(widgetry_menus_tests OWN_MAIN
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../controls/ControlsTestMain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MenuTestFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MenuColoursTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinMenuModelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinMenuPictures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinMenuBuildTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinMenuIconsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MenuDrawFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MenuMeasureTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MenuStylesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MenuTrackSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MenuHookTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinMenuRoutingTest.cpp
  LIBS Widgetry Qt6::Widgets)
# The tests reach the module's internal state and the GDI tests' pixel canvas.
target_include_directories(widgetry_menus_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/Widgetry/menus
  ${CMAKE_SOURCE_DIR}/tests/platform/ui)
