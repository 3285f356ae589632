# Scenario tests: the real program, driven as a person would, against a real msbd,
# each in a program folder of its own; window shots land in build/shots/.
oxa_add_test(oxamain_scenario_tests OWN_MAIN
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../GuiTestMain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScenarioDriver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScenarioHarness.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StartupScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StartupSequenceScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GridSheetDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GridScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrintDialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrintDesignerScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShellScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MenuScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirstRunScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BillSteps.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BillEntryScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BillRoadScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExitScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileDialogSteps.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImportExportScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PartnersImportScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PartnersPricesScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PartnersScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportSteps.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SalesReportScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StockReportScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProductListSteps.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProductListScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProductImportScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProductPictureScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StockWarningScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StockProductListScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsSteps.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsScenarioTest.cpp
  LIBS oxamain_test_support Qt6::Widgets)
# The update scenario signs its installer stand-ins with Crypto++.
target_link_libraries(oxamain_scenario_tests PRIVATE PkgConfig::CRYPTOPP)
# The harness reaches the window core's widget map (internal header), the print
# scenario the template control's state (where the view drew each object).
target_include_directories(oxamain_scenario_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui
  ${CMAKE_SOURCE_DIR}/src/platform/kits/print
  # The sign-in scenarios take the shell tests' engine stand-in.
  ${CMAKE_CURRENT_LIST_DIR}/../shell)
target_compile_definitions(oxamain_scenario_tests PRIVATE MSBD_EXE="$<TARGET_FILE:msbd>"
  OXA_BIN_DIR="${OXA_BIN_DIR}" TEST_WORK_ROOT="${CMAKE_BINARY_DIR}/tests/work"
  SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
# A second copy of the program runs from a hard link of the built one.
add_dependencies(oxamain_scenario_tests OxaMain msbd skin_bitmaps runtime_tree note_templates)
# The price search "报价" from the main window's search box.
target_sources(oxamain_scenario_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PriceSearchScenarioTest.cpp)
# The order road: an order taken, shipped in two sales bills, finished and printed.
target_sources(oxamain_scenario_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OrderSteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderRoadScenarioTest.cpp)
# Receipts and payments: a receipt over two accounts changed and printed, a payment and the refusals.
target_sources(oxamain_scenario_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/RecPayScenarioTest.cpp)
# The money-flow book and the receipt and payment lists, over known books.
target_sources(oxamain_scenario_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/BooksSteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoneyBookSteps.cpp ${CMAKE_CURRENT_LIST_DIR}/SignInSteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoneyFlowScenarioTest.cpp)
# The money pages: the settlement accounts, the items, the fund statistics and the statements, over known
# books, and every road that opens them.
target_sources(oxamain_scenario_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/FundReportScenarioTest.cpp)
# The receivables and payables reports with their ledgers, the profit report and the business performance
# report, over known books.
target_sources(oxamain_scenario_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ReceivablesProfitSteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReceivablesProfitScenarioTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReceivablesProfitReportScenarioTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReceivablesProfitPreviewScenarioTest.cpp)
# The old-ledger import: the settings centre's page 5 on a 青禾簿 ledger built from the older layout.
target_sources(oxamain_scenario_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OldLedgerImportScenarioTest.cpp)
target_link_libraries(oxamain_scenario_tests PRIVATE mvbll_test_support)
target_sources(oxamain_scenario_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/BackupRestoreScenarioTest.cpp)
target_sources(oxamain_scenario_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ClearDataScenarioTest.cpp)
target_sources(oxamain_scenario_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MigrationScenarioTest.cpp)
target_sources(oxamain_scenario_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/StartupUpgradeScenarioTest.cpp)
# The online account: registration, sign-in, the SMS-service account, the shop binding, the lost password
# and the forum sign-on against the portal,
# engine and cloud-sync stand-ins (the portal tests' certificate; msbd trusts it through MSBD_TEST_CLOUD_CA).
target_sources(oxamain_scenario_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OnlineAccountSteps.cpp ${CMAKE_CURRENT_LIST_DIR}/OnlineAccountScenarioTest.cpp ${CMAKE_CURRENT_LIST_DIR}/OnlineRecoveryScenarioTest.cpp ${CMAKE_SOURCE_DIR}/tests/DataService/CloudSyncStandIn.cpp)
target_include_directories(oxamain_scenario_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/DataService)
add_dependencies(oxamain_scenario_tests portal_standin_cert)
target_compile_definitions(oxamain_scenario_tests PRIVATE PORTAL_STANDIN_CERT="${PORTAL_STANDIN_CERT}" PORTAL_STANDIN_KEY="${PORTAL_STANDIN_KEY}")
# Cloud synchronisation: the 云同步 pages against msbd and the cloud-sync stand-in.
target_sources(oxamain_scenario_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CloudSyncScenarioTest.cpp)
# The cloud disk: the backup and restore dialog over the open API's stand-in (damaged
# archives written with libzip).
target_sources(oxamain_scenario_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CloudDiskScenarioTest.cpp)
pkg_check_modules(CLOUDDISK_SCENARIO_LIBZIP REQUIRED IMPORTED_TARGET libzip)
target_link_libraries(oxamain_scenario_tests PRIVATE PkgConfig::CLOUDDISK_SCENARIO_LIBZIP)
# Phone sync and remote help: 手机数据同步 over an older-layout "data.qor" and 远程服务, against the
# phone-sync stand-in of the phone-sync tests.
target_sources(oxamain_scenario_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PhoneSyncScenarioTest.cpp)
target_include_directories(oxamain_scenario_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../phonesync)
# The SMS screens: the reminder page, the address book, the send page, the template orders and the shop
# secretary against the SMS services' stand-in.
target_sources(oxamain_scenario_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SmsSteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmsScenarioTest.cpp)
# The member page: the points rule and levels, the import, a member's card, the points of a sale and an
# exchange, the birthday greetings against the SMS services' stand-in, a delete and the export.
target_sources(oxamain_scenario_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MemberSteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemberScenarioTest.cpp)
# The memos: the calendar, a memo written on a day, the list and its actions, and the reminders' windows.
target_sources(oxamain_scenario_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MemoScenarioTest.cpp)
# The store check-up: the scan on the demo store, its fix buttons, a cancel, the last result, the fix right;
# the question dialog against a loopback forum and the phone-app page.
target_sources(oxamain_scenario_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/StoreCheckupScenarioTest.cpp)
# The online shop: the sign-in, the shop, orders (a delivery booked as a sale), items and refunds pages against
# the gateway's recording stand-in, and the window without the gateway's address.
target_sources(oxamain_scenario_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OnlineShopScenarioTest.cpp)
