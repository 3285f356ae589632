# Tests of member care and its SMS panel.
oxamain_window_tests(oxamain_membercare_tests)
target_sources(oxamain_membercare_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CareRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemberSmsPanelRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VipCareTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VipCareOnlineTest.cpp)
target_include_directories(oxamain_membercare_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)
target_compile_definitions(oxamain_membercare_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
