# The window core: procedures, messages, geometry, input, painting, timers,
# modal loops and the built-in controls.
target_sources(platform_ui_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/WindowProcTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessagingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GeometryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PaintTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PaintTreeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HotKeyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModalLoopTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListComboTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OwnerDrawListTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollBarTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressBarTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListViewTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TreeViewTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DateTimePickerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EmbeddedControlTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenXorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowClassTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditPositionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrayTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RemoteWindowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DropDownTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemAnswersTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuResourcesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SizeLimitsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SessionEndTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppActivationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HookTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AtomTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessagePosTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupMenuTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupMenuModelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupMenuLayoutTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NonClientAreaTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NonClientAreaMenuTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NonClientAreaScreenTest.cpp)
target_include_directories(platform_ui_tests PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/ui)
# The remote-window tests read the exchange's framing, and talk to a second program of their own.
target_link_libraries(platform_ui_tests PRIVATE Qt6::Network)
add_executable(platform_ui_window_probe ${CMAKE_CURRENT_LIST_DIR}/WindowProbe.cpp)
target_link_libraries(platform_ui_window_probe PRIVATE platform_ui platform_threads platform_system platform_base
  platform_text)
set_target_properties(platform_ui_window_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
add_dependencies(platform_ui_tests platform_ui_window_probe)
target_compile_definitions(platform_ui_tests PRIVATE OXA_WINDOW_PROBE="$<TARGET_FILE:platform_ui_window_probe>")
