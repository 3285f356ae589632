# The window core: procedures, messages, geometry, input, painting, timers,
# modal loops and the built-in controls.
target_sources(platform_ui_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/WindowProcTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessagingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GeometryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PaintTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PaintTreeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModalLoopTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListComboTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OwnerDrawListTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollBarTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditPositionTest.cpp)
target_include_directories(platform_ui_tests PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/ui)
