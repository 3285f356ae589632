# The receivables and payables reports with their host pages: one binary (the pages share one rig); the plain
# rules' tests beside them.
oxamain_window_tests(oxamain_partner_report_tests)
target_compile_definitions(oxamain_partner_report_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots"
  OXA_BIN_DIR="${OXA_BIN_DIR}")
target_include_directories(oxamain_partner_report_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui
  ${CMAKE_SOURCE_DIR}/src/platform/kits/print)
add_dependencies(oxamain_partner_report_tests note_templates)
target_sources(oxamain_partner_report_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PartnerReportRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerReportPageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerReportOutputTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecMainTest.cpp)
