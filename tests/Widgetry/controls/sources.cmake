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
    ${CMAKE_CURRENT_LIST_DIR}/PPToolTipTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MessageBoxTest.cpp
  LIBS Widgetry Qt6::Widgets)

# The skin cache reads its pictures below the program's folder: the tests see
# the generated ones there.
add_dependencies(widgetry_controls_tests skin_bitmaps)
add_custom_command(TARGET widgetry_controls_tests POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSKIN=${OXA_BIN_DIR}/Skin2 -DLINK=$<TARGET_FILE_DIR:widgetry_controls_tests>/Skin2
          -P ${CMAKE_CURRENT_LIST_DIR}/LinkSkinFolder.cmake
  VERBATIM)
