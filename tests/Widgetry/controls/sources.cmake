oxa_add_test(widgetry_controls_tests OWN_MAIN SHARED_WORK_PATH
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ControlsTestMain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ControlsTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LayoutWindowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinSubWindowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChainTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ButtonTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinBtnTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GrapChexBoxTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinButtonTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ButtonStyleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreCtrlTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VantorTreeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinTabTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinLinkTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PPToolTipTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MessageBoxTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EditTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NumberEditTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinEditTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyEditTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinComboBoxTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VTComboBoxTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ACEditTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyStaticTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CoreListPanelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PictureExTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LunarTableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DragFeedbackTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VantorMenuTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CalendarCtrlTest.cpp
    ${CMAKE_SOURCE_DIR}/src/tools/skingen/ImageFiles.cpp
  LIBS Widgetry Qt6::Widgets)
# The animated-picture test writes its GIF with the skin generator's writer.
target_include_directories(widgetry_controls_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/tools/skingen)
# The lunar test reads the table the lunar conversion keeps inside the library.
target_include_directories(widgetry_controls_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/Widgetry/controls)

# The skin cache reads its pictures below the program's folder: the tests see
# the generated ones there.
add_dependencies(widgetry_controls_tests skin_bitmaps)
add_custom_command(TARGET widgetry_controls_tests POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSKIN=${OXA_BIN_DIR}/Skin2 -DLINK=$<TARGET_FILE_DIR:widgetry_controls_tests>/Skin2
          -P ${CMAKE_CURRENT_LIST_DIR}/LinkSkinFolder.cmake
  VERBATIM)
# The drag tests send Qt's mouse events to a window's widget.
target_include_directories(widgetry_controls_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)
