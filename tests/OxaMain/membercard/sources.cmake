# Tests of the member card and the import.
oxamain_window_tests(oxamain_membercard_tests)
target_sources(oxamain_membercard_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MemberCardRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemberImportTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemberCardTest.cpp)
set_property(TARGET oxamain_membercard_tests APPEND PROPERTY INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src/platform/ui)
target_compile_definitions(oxamain_membercard_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
