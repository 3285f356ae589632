# The online-account dialog: its rules headless, its window and flows against
# the portal stand-ins of tests/OxaMain/portal.
oxa_add_test(oxamain_accountdlg_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/UserRegRulesTest.cpp
  LIBS oxamain_test_support)
