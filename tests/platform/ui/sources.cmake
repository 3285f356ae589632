oxa_add_test(platform_ui_tests OWN_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/UiTestMain.cpp
  LIBS platform_ui platform_threads platform_system platform_base platform_text)
include(${CMAKE_CURRENT_LIST_DIR}/core.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/gdi.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/mfc.cmake)
# Drag and drop within the program, and the mouse through layered transparent windows.
target_sources(platform_ui_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OleDragDropTest.cpp)
# Numbered icons, cursors and bitmaps as files of the program folder.
target_sources(platform_ui_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/NumberedResourcesTest.cpp)
