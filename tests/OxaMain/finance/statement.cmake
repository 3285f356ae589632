# The statements of account: the plain rules, the page on a real service, its print and export.
oxamain_window_tests(oxamain_statement_tests)
target_compile_definitions(oxamain_statement_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
target_include_directories(oxamain_statement_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)
target_sources(oxamain_statement_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StatementRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatementPageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatementOutputTest.cpp)
