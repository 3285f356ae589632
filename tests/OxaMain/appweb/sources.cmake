# The web library's own tests: the web view kit, the web-app host and the app
# centre's scenario. The only test binary that links the web engine.
oxa_add_test(oxamain_appweb_tests OWN_MAIN SHARED_WORK_PATH
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/WebTestMain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebBrowserKitTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebAppHostTest.cpp
  LIBS oxamain_test_support oxamain_appcentre_web Qt6::Widgets)
target_include_directories(oxamain_appweb_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
target_compile_definitions(oxamain_appweb_tests PRIVATE OXA_BIN_DIR="${OXA_BIN_DIR}")
add_dependencies(oxamain_appweb_tests skin_bitmaps runtime_tree)
# The app centre's scenario: the real program against a real msbd and the app services' stand-in,
# with the scenario harness of the scenario tests.
target_sources(oxamain_appweb_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../scenarios/ScenarioDriver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../scenarios/ScenarioHarness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../scenarios/FileDialogSteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppCentreScenarioTest.cpp)
target_include_directories(oxamain_appweb_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui
  ${CMAKE_CURRENT_LIST_DIR}/../scenarios)
target_compile_definitions(oxamain_appweb_tests PRIVATE MSBD_EXE="$<TARGET_FILE:msbd>"
  TEST_WORK_ROOT="${CMAKE_BINARY_DIR}/tests/work" SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
add_dependencies(oxamain_appweb_tests OxaMain msbd note_templates)
