# The portal, service-portal and forum requests against loopback stand-ins; the
# portal API's TLS stand-in uses a certificate made for 127.0.0.1 at build time,
# which the tests trust through the network layer's test-only hook.
find_program(OPENSSL_TOOL openssl REQUIRED)
set(PORTAL_STANDIN_CERT ${CMAKE_CURRENT_BINARY_DIR}/portal-standin-cert.pem)
set(PORTAL_STANDIN_KEY ${CMAKE_CURRENT_BINARY_DIR}/portal-standin-key.pem)
add_custom_command(OUTPUT ${PORTAL_STANDIN_CERT} ${PORTAL_STANDIN_KEY}
  COMMAND ${OPENSSL_TOOL} req -x509 -newkey rsa:2048 -nodes -days 3650 -subj /CN=127.0.0.1
          -addext subjectAltName=IP:127.0.0.1 -keyout ${PORTAL_STANDIN_KEY} -out ${PORTAL_STANDIN_CERT}
  VERBATIM)
add_custom_target(portal_standin_cert DEPENDS ${PORTAL_STANDIN_CERT} ${PORTAL_STANDIN_KEY})
oxa_add_test(oxamain_portal_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PortalRequestsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ForumPortalTest.cpp
  LIBS oxamain_test_support)
add_dependencies(oxamain_portal_tests portal_standin_cert)
target_compile_definitions(oxamain_portal_tests PRIVATE PORTAL_STANDIN_CERT="${PORTAL_STANDIN_CERT}"
  PORTAL_STANDIN_KEY="${PORTAL_STANDIN_KEY}" OXA_SHIPPED_SYSCFG="${CMAKE_SOURCE_DIR}/runtime/SysCfg/SysSetting.ini")
