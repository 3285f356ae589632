# Tests of the local data service, against a real msbd on a free loopback port.
oxa_add_test(dataservice_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MsbdHarness.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CoreTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BooksTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProtocolTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SessionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SchemaTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OptionCommandsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UserShopCommandsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PartnerCategoryCommandsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProductPictureCommandsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DeliveryPriceAddressCommandsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MemberCommandsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BillCommandsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaleMarkTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrderCommandsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MoneyCommandsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MoneyCentsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BooksScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StockCostTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StockReportLedgerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StatementCacheTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SalesReportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DemoStoreTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FinanceReportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KnownBooksReportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MaintenanceCommandsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SyncCheckupCommandsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CloudSyncStandIn.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SyncForwardingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SyncDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreStartTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HostileRequestTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PassThroughGuardTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RequestValuesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RightsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ServiceRightsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReplyFormsTest.cpp
  LIBS msbd_core)
add_dependencies(dataservice_tests msbd)
target_compile_definitions(dataservice_tests PRIVATE MSBD_EXE="$<TARGET_FILE:msbd>"
  MSBD_PRIVILEGE_TREE="${CMAKE_SOURCE_DIR}/runtime/SysCfg/Resourse.ini")
# The price search's command, whole or by pages.
target_sources(dataservice_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ProductPricesCommandTest.cpp)
# The cloud-sync stand-in serves TLS with a certificate the tests make (OpenSSL).
find_package(OpenSSL REQUIRED)
target_link_libraries(dataservice_tests PRIVATE OpenSSL::SSL OpenSSL::Crypto)
