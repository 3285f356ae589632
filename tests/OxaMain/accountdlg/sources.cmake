# The online-account dialog: its rules headless, its window and flows over a
# signed-in main window against the portal stand-ins of tests/OxaMain/portal
# (whose certificate target this reuses).
oxamain_window_tests(oxamain_accountdlg_tests
  ${CMAKE_CURRENT_LIST_DIR}/UserRegRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserRegDlgTest.cpp)
add_dependencies(oxamain_accountdlg_tests portal_standin_cert)
target_include_directories(oxamain_accountdlg_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../portal)
target_compile_definitions(oxamain_accountdlg_tests PRIVATE PORTAL_STANDIN_CERT="${PORTAL_STANDIN_CERT}"
  PORTAL_STANDIN_KEY="${PORTAL_STANDIN_KEY}")
