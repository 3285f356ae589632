# The window core: window records and procedures, messages, geometry, focus,
# input, painting requests, timers, modal loops and the built-in control classes.
target_sources(platform_ui PRIVATE
  ui/WindowRecord.cpp
  ui/HostWidget.cpp
  ui/HostAccess.cpp
  ui/WindowCreate.cpp
  ui/WindowMessages.cpp
  ui/DefWindowProc.cpp
  ui/WindowData.cpp
  ui/WindowTree.cpp
  ui/WindowGeometry.cpp
  ui/DeferPos.cpp
  ui/WindowState.cpp
  ui/WindowMove.cpp
  ui/Focus.cpp
  ui/MouseTracking.cpp
  ui/Cursor.cpp
  ui/Paint.cpp
  ui/Timers.cpp
  ui/ModalLoop.cpp
  ui/DialogHelpers.cpp
  ui/KeyMap.cpp
  ui/KeyState.cpp
  ui/Input.cpp
  ui/DialogNav.cpp
  ui/ControlSupport.cpp
  ui/DialogClass.cpp
  ui/ButtonClass.cpp
  ui/StaticClass.cpp
  ui/EmbeddedInput.cpp
  ui/EditField.cpp
  ui/EditClass.cpp
  ui/ListClass.cpp
  ui/ComboClass.cpp
  ui/ScrollBarClass.cpp)
