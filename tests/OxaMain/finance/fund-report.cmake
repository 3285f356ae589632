# The fund statistics report: one binary (its parts share one rig); the plain rules' tests beside them.
oxamain_window_tests(oxamain_fund_report_tests)
target_compile_definitions(oxamain_fund_report_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
target_include_directories(oxamain_fund_report_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)
add_dependencies(oxamain_fund_report_tests note_templates)
target_sources(oxamain_fund_report_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AccReportRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccReportPageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccReportOutputTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GroupDataSwitchTest.cpp)
