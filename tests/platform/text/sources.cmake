oxa_add_test(platform_text_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CStringTest.cpp
  LIBS platform_text)
