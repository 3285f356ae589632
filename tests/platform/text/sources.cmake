oxa_add_test(platform_text_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CStringTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FormatTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CodePageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CRuntimeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QtTextTest.cpp
  LIBS platform_text Qt6::Core)
