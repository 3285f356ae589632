# The real program on a virtual X display of its own, driven by real X input
# (xdotool) and checked by screenshots and its store (label realinput).
add_executable(oxamain_realinput_tests
  ${CMAKE_CURRENT_LIST_DIR}/RealDesk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RealProgram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillPageLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RealSession.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RealInputScenarioTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RealInputBooks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RealInputMembers.cpp)
target_link_libraries(oxamain_realinput_tests PRIVATE oxamain_test_support GTest::gtest GTest::gtest_main
  Qt6::Gui SQLite::SQLite3)
set_target_properties(oxamain_realinput_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
target_compile_definitions(oxamain_realinput_tests PRIVATE MSBD_EXE="$<TARGET_FILE:msbd>" OXA_BIN_DIR="${OXA_BIN_DIR}"
  TEST_WORK_ROOT="${CMAKE_BINARY_DIR}/tests/work" SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
# The program runs from hard links of the built one.
add_dependencies(oxamain_realinput_tests OxaMain msbd skin_bitmaps runtime_tree note_templates)
# Each test runs a display, the program and its service: two processors' worth.
gtest_discover_tests(oxamain_realinput_tests DISCOVERY_MODE PRE_TEST
  PROPERTIES LABELS realinput TIMEOUT 180 PROCESSORS 2)
