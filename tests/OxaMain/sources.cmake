# Tests of the shop program's rooms. The client and shell tests run against a
# real msbd that the transport itself starts from a work folder of the test's own.
# oxamain_test_support: the test helpers' folder and what every room builds on; a program that links it
# also links the rooms its sources include, and the harness where they include ClientHarness.h
# (oxa_link_tested_rooms, cmake/OxaTestRooms.cmake).
add_library(oxamain_test_support INTERFACE)
target_include_directories(oxamain_test_support INTERFACE ${CMAKE_CURRENT_LIST_DIR}
  ${CMAKE_SOURCE_DIR}/src/OxaMain ${CMAKE_BINARY_DIR}/src/OxaMain/generated)
target_link_libraries(oxamain_test_support INTERFACE Widgetry MVBLL platform PkgConfig::JSONCPP GTest::gtest)
# The harness's raw posts: the packaged cpp-httplib with the feature macros it was built with.
target_link_libraries(oxamain_test_support INTERFACE PkgConfig::CPPHTTPLIB)
add_dependencies(oxamain_test_support msbd)
# The harness's main window: every room.
add_library(oxamain_client_harness STATIC ${CMAKE_CURRENT_LIST_DIR}/ClientHarness.cpp)
target_link_libraries(oxamain_client_harness PUBLIC oxamain_test_support oxamain_shell)
target_compile_definitions(oxamain_client_harness PRIVATE MSBD_EXE="$<TARGET_FILE:msbd>"
  TEST_WORK_ROOT="${CMAKE_BINARY_DIR}/tests/work")

# The client: one binary for the transport, one per group of command families.
oxa_add_test(oxamain_transport_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/client/TransportTest.cpp
  LIBS oxamain_test_support)
include(${CMAKE_CURRENT_LIST_DIR}/client/transport.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/client/ops-core.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/client/ops-masterdata.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/client/ops-trade.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/client/ops-money.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/client/ops-reports.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/client/ops-extra.cmake)

# The rooms with windows run their tests on a GUI thread, with the generated
# skin pictures beside the test programs.
function(oxamain_window_tests name)
  oxa_add_test(${name} OWN_MAIN SHARED_WORK_PATH SOURCES ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/GuiTestMain.cpp ${ARGN}
    LIBS oxamain_test_support Qt6::Widgets)
  add_dependencies(${name} skin_bitmaps runtime_tree)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSKIN=${OXA_BIN_DIR}/Skin2 -DLINK=$<TARGET_FILE_DIR:${name}>/Skin2
            -P ${CMAKE_SOURCE_DIR}/tests/Widgetry/controls/LinkSkinFolder.cmake
    VERBATIM)
endfunction()

oxamain_window_tests(oxamain_framework_tests ${CMAKE_CURRENT_LIST_DIR}/framework/JsonReplyTest.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/framework/sources.cmake)

# The skinned base dialog and the pick popups.
oxamain_window_tests(oxamain_popup_tests
  ${CMAKE_CURRENT_LIST_DIR}/popups/BaseDialogTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popups/ListPickPopupsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popups/DateListPopupTest.cpp)
target_include_directories(oxamain_popup_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/ui)
target_compile_definitions(oxamain_popup_tests PRIVATE OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")

oxamain_window_tests(oxamain_shell_tests ${CMAKE_CURRENT_LIST_DIR}/shell/GatewayTest.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/shell/sources.cmake)

# Settings and operators.
oxamain_window_tests(oxamain_settings_tests)
include(${CMAKE_CURRENT_LIST_DIR}/settings/sources.cmake)

# Print templates.
include(${CMAKE_CURRENT_LIST_DIR}/print/sources.cmake)

# The portal, service-portal and forum requests.
include(${CMAKE_CURRENT_LIST_DIR}/portal/sources.cmake)
# The cloud disk's transfers and client (the portal tests' certificate).
include(${CMAKE_CURRENT_LIST_DIR}/netdisk/sources.cmake)
# The lost-password and shop-binding dialogs (the portal tests' certificate).
include(${CMAKE_CURRENT_LIST_DIR}/lostbind/sources.cmake)

# The cloud-sync pages.
include(${CMAKE_CURRENT_LIST_DIR}/cloudsync/sources.cmake)

# The online-account dialog.
include(${CMAKE_CURRENT_LIST_DIR}/accountdlg/sources.cmake)

# Phone sync and remote help.
include(${CMAKE_CURRENT_LIST_DIR}/phonesync/sources.cmake)

# The SMS send page.
include(${CMAKE_CURRENT_LIST_DIR}/smssend/sources.cmake)

# The store check-up, the question dialog and the phone-app page.
include(${CMAKE_CURRENT_LIST_DIR}/checkup/sources.cmake)

# The product list.
oxamain_window_tests(oxamain_products_tests)
include(${CMAKE_CURRENT_LIST_DIR}/products/sources.cmake)

# Customers, suppliers and wholesale prices.
oxamain_window_tests(oxamain_partners_tests)
include(${CMAKE_CURRENT_LIST_DIR}/partners/sources.cmake)
# The stock reports.
oxamain_window_tests(oxamain_stock_tests)
include(${CMAKE_CURRENT_LIST_DIR}/stock/sources.cmake)

include(${CMAKE_CURRENT_LIST_DIR}/pickers/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/bills/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/billsave/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/maintenance/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/orders/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/receivables/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/finance/sources.cmake)

include(${CMAKE_CURRENT_LIST_DIR}/scenarios/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/realinput/sources.cmake)
# The cloud-disk dialog, its backup and restore.
include(${CMAKE_CURRENT_LIST_DIR}/clouddisk/sources.cmake)
# The SMS services, service orders and the partner portal sign-on.
include(${CMAKE_CURRENT_LIST_DIR}/smsservices/sources.cmake)
# The SMS address book and its contact and group editors.
oxamain_window_tests(oxamain_smsbook_tests)
include(${CMAKE_CURRENT_LIST_DIR}/smsbook/sources.cmake)
# The SMS reminder page, the shop secretary and the template orders.
include(${CMAKE_CURRENT_LIST_DIR}/smsset/sources.cmake)
# The SMS pieces nothing opens.
include(${CMAKE_CURRENT_LIST_DIR}/smsdormant/sources.cmake)
# The app centre, the value-added and privileged services and the print-template service;
# the web view's screens in a binary of their own (appweb/).
include(${CMAKE_CURRENT_LIST_DIR}/appcentre/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/appweb/sources.cmake)
# The VIP members: the member page, the card and import, points and levels, member care.
include(${CMAKE_CURRENT_LIST_DIR}/memberlist/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/membercard/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/memberpoints/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/membercare/sources.cmake)
# The memos and the lunar calendar.
include(${CMAKE_CURRENT_LIST_DIR}/notes/sources.cmake)
# The online shop.
include(${CMAKE_CURRENT_LIST_DIR}/onlineshop/sources.cmake)
