# The cloud disk's HTTP transfers and open-API client against loopback stand-ins
# (the portal tests' certificate for the TLS ones).
oxa_add_test(oxamain_netdisk_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/NetDiskHttpTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetDiskClientTest.cpp
  LIBS oxamain_test_support)
add_dependencies(oxamain_netdisk_tests portal_standin_cert)
target_compile_definitions(oxamain_netdisk_tests PRIVATE PORTAL_STANDIN_CERT="${PORTAL_STANDIN_CERT}"
  PORTAL_STANDIN_KEY="${PORTAL_STANDIN_KEY}")
