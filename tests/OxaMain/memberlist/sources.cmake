# Tests of the member page and its side panel.
oxamain_window_tests(oxamain_memberlist_tests)
target_sources(oxamain_memberlist_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/VipMemberRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VipMemberListTest.cpp)
set_property(TARGET oxamain_memberlist_tests APPEND PROPERTY INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src/platform/ui)
target_compile_definitions(oxamain_memberlist_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
