# tests of the platform base module
oxa_add_test(platform_base_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TimeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OleDateTimeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RectTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ArrayTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ListTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MapTest.cpp
  LIBS platform_base platform_text)
