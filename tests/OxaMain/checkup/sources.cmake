# The store check-up over a scripted text road: the engine, the result list and
# its fix buttons; the question dialog against the portal tests' loopback forum;
# the phone-app page.
oxamain_window_tests(oxamain_checkup_tests
  ${CMAKE_CURRENT_LIST_DIR}/CheckupEngineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CheckupListTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TlxQADlgTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppDownloadPageTest.cpp)
target_include_directories(oxamain_checkup_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui ${CMAKE_CURRENT_LIST_DIR}/..)
add_dependencies(oxamain_checkup_tests portal_standin_cert)
target_compile_definitions(oxamain_checkup_tests PRIVATE PORTAL_STANDIN_CERT="${PORTAL_STANDIN_CERT}"
  PORTAL_STANDIN_KEY="${PORTAL_STANDIN_KEY}")
