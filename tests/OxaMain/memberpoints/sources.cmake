# Tests of the points history, the levels and the points rule.
oxamain_window_tests(oxamain_memberpoints_tests)
target_sources(oxamain_memberpoints_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PointsRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PointsHistoryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelSetTest.cpp)
set_property(TARGET oxamain_memberpoints_tests APPEND PROPERTY INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src/platform/ui)
target_compile_definitions(oxamain_memberpoints_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
