# The SMS services and the app centre's orders and sign-on, against loopback
# stand-ins (the portal's TLS stand-in uses the portal tests' certificate).
oxa_add_test(oxamain_sms_services_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SmsChannelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyReportSmsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyReportSmsMainTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServiceOrderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerPortalSignOnTest.cpp
  LIBS oxamain_test_support)
add_dependencies(oxamain_sms_services_tests portal_standin_cert)
target_compile_definitions(oxamain_sms_services_tests PRIVATE PORTAL_STANDIN_CERT="${PORTAL_STANDIN_CERT}"
  PORTAL_STANDIN_KEY="${PORTAL_STANDIN_KEY}")
