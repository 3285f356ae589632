target_sources(platform_ui_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AfxGdiTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BlitTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BlitRowsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BlitReference.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BitmapTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceContextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XImageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShapesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontEscapementTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowDcTest.cpp)
# The text and window tests look at the layout, the face mapping and the window pixels themselves.
target_include_directories(platform_ui_tests PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/ui)
