# Print templates: field feed, settings file and the designer window; the template-order record against a
# stand-in order service and a real msbd.
oxamain_window_tests(oxamain_print_tests
  ${CMAKE_CURRENT_LIST_DIR}/PrintFieldFeedTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintSettingsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintDesignerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintPdfDesignerTest.cpp)
# The PDF prints start from the templates and settings files the build lays out in Bin; the copies are
# adjusted through the kit's own file and set-up functions.
target_include_directories(oxamain_print_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/kits/print)
target_compile_definitions(oxamain_print_tests PRIVATE OXA_BIN_DIR="${OXA_BIN_DIR}")
add_dependencies(oxamain_print_tests note_templates)
oxa_add_test(oxamain_print_order_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/PrintOrderTest.cpp
  LIBS oxamain_test_support)
# The template centre page; its picture goes to the build folder's shots/.
target_sources(oxamain_print_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PrintTemplateCentreTest.cpp)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/PrintTemplateCentreTest.cpp APPEND PROPERTY
  INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src/platform/ui)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/PrintTemplateCentreTest.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
