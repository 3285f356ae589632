# The XML kit.
oxa_add_test(platform_markup_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MarkupTest.cpp
  LIBS platform_system platform_text Qt6::Core)
