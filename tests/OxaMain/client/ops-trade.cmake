# Deliveries, customer prices, address book and members, bills, against a real msbd.
oxa_add_test(oxamain_trade_client_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TextRowTableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DeliveriesOpsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CustomerPricesOpsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MembersOpsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BillsOpsTest.cpp
  LIBS oxamain_test_support PkgConfig::CPPHTTPLIB)  # the harness's raw posts
