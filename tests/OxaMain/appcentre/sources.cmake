# The app centre's screens and services without the web view: the app list, its
# page, the app store's rules, the print-template service and the feedback panel.
oxamain_window_tests(oxamain_appcentre_tests
  ${CMAKE_CURRENT_LIST_DIR}/UserAppListTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppCentrePagingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppStoreAddTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintServiceWizardTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TemplateInstallTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FeedbackPanelTest.cpp)
target_compile_definitions(oxamain_appcentre_tests PRIVATE OXA_BIN_DIR="${OXA_BIN_DIR}")
