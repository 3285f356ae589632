# The MFC classes: message maps, windows, dialogs, data exchange, controls, the application.
target_sources(platform_ui_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/mfc/MessageMapTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfc/ReflectionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfc/SubclassTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfc/DialogTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfc/MessageBoxTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfc/ControlsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfc/ApplicationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfc/MenuClassTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfc/MfcMenuTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfc/ObListTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfc/LibraryStartupTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfc/FileDialogTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfc/ToolBarTest.cpp)
# The tooltip control and the posted mouse notifications.
target_sources(platform_ui_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/mfc/ToolTipCtrlTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfc/PostedMouseTest.cpp)
