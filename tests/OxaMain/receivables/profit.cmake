# Tests of the profit pages.
# The profit report: one binary (its parts share one rig); the plain rules' tests beside them.
oxamain_window_tests(oxamain_profit_report_tests)
target_compile_definitions(oxamain_profit_report_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
target_include_directories(oxamain_profit_report_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)
add_dependencies(oxamain_profit_report_tests note_templates)
target_sources(oxamain_profit_report_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProfitRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProfitListPageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProfitDetailPageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProfitPrintTest.cpp)
