# The business performance report: one binary (its parts share one rig); the plain rules' tests beside them.
oxamain_window_tests(oxamain_performance_tests)
target_compile_definitions(oxamain_performance_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
target_include_directories(oxamain_performance_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)
add_dependencies(oxamain_performance_tests note_templates)
target_sources(oxamain_performance_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AccProfitRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccProfitPageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccProfitOutputTest.cpp)
