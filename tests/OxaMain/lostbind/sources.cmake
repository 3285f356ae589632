# The lost-password and shop-binding dialogs against a real service and a TLS
# stand-in of the portal API (the portal tests' certificate, trusted through the
# network layer's test-only hook).
oxamain_window_tests(oxamain_lostbind_tests ${CMAKE_CURRENT_LIST_DIR}/LostPasswordTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopBindingTest.cpp ${CMAKE_SOURCE_DIR}/tests/DataService/CloudSyncStandIn.cpp)
target_include_directories(oxamain_lostbind_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/DataService
  ${CMAKE_SOURCE_DIR}/src/platform/ui)
add_dependencies(oxamain_lostbind_tests portal_standin_cert)
target_compile_definitions(oxamain_lostbind_tests PRIVATE PORTAL_STANDIN_CERT="${PORTAL_STANDIN_CERT}"
  PORTAL_STANDIN_KEY="${PORTAL_STANDIN_KEY}" OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
