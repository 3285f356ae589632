# The gallery's second controls page and its menu page driven as a person would: the scenario driver
# plays the person on a thread of its own while the page runs.
oxa_add_test(gallery_scenario_tests OWN_MAIN
  SOURCES
    ${CMAKE_SOURCE_DIR}/tests/OxaMain/GuiTestMain.cpp
    ${CMAKE_SOURCE_DIR}/tests/OxaMain/scenarios/ScenarioDriver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GalleryPageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GalleryScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GalleryMenuScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GalleryMenusTest.cpp
  LIBS gallery_pages)
target_include_directories(gallery_scenario_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/OxaMain
  ${CMAKE_SOURCE_DIR}/tests/OxaMain/scenarios ${CMAKE_SOURCE_DIR}/src/platform/ui)
target_compile_definitions(gallery_scenario_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots"
  SHOTS_DIR="${CMAKE_BINARY_DIR}/shots" GALLERY_BIN_DIR="${OXA_BIN_DIR}")
add_dependencies(gallery_scenario_tests skin_bitmaps runtime_tree)
