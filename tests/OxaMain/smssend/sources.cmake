# The SMS send page: its rules and send step without a window, and the page
# against a real service with the channel requests stood in.
oxamain_window_tests(oxamain_smssend_tests ${CMAKE_CURRENT_LIST_DIR}/SmsSendRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsSendPageTest.cpp)
target_include_directories(oxamain_smssend_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)
