# The pickers of the screens: products, short lists, categories and units.
oxamain_window_tests(oxamain_picker_tests)
target_compile_definitions(oxamain_picker_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")

# The product picker.
target_sources(oxamain_picker_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProductPickerTest.cpp)

# The drop-down list picker.
target_sources(oxamain_picker_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ListPickerTest.cpp)
# Its shot reads the window's picture through the window core's internal header.
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/ListPickerTest.cpp APPEND PROPERTY
  INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src/platform/ui)

# The category tree and the unit drop-down.
target_sources(oxamain_picker_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CategoryUnitPickerTest.cpp)
target_include_directories(oxamain_picker_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)

# The picture popup and the product picker's use of it.
target_sources(oxamain_picker_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ShowPictureTest.cpp)

# The drop-down of income and expense items.
target_sources(oxamain_picker_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ItemPickerTest.cpp)
