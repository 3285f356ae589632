# The settlement accounts page: one binary (its parts share one rig); the plain rules' tests beside them.
oxamain_window_tests(oxamain_clearance_account_tests)
target_compile_definitions(oxamain_clearance_account_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
target_include_directories(oxamain_clearance_account_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)
target_sources(oxamain_clearance_account_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ClearanceAccountRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClearanceAccountPageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClearanceAccountEditTest.cpp)
