# The main window: gateway (GatewayTest.cpp, listed by the room), small services,
# rights and the start-up steps.
target_sources(oxamain_shell_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ServiceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RightsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StartUpTest.cpp)
# The tab strip; its test drives the strip through the window core's own input
# road and reads the strip's picture, so it sees the core's internal header.
target_sources(oxamain_shell_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MainTabCtrlTest.cpp)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/MainTabCtrlTest.cpp APPEND PROPERTY
  INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src/platform/ui)
# The start-up's settings.
target_sources(oxamain_shell_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ServicePortTest.cpp)
# The rights check and the function-use log; the upload test reads the shipped settings.
target_sources(oxamain_shell_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/OperateLogTest.cpp)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/OperateLogTest.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS OXA_SHIPPED_SYSCFG="${CMAKE_SOURCE_DIR}/runtime/SysCfg/SysSetting.ini")
# The main window's own window, run modally; its picture is read through the window core's internal header.
target_sources(oxamain_shell_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MainWindowTest.cpp)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/MainWindowTest.cpp APPEND PROPERTY
  INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src/platform/ui)
# The operator login; its pictures go to the build folder's shots/.
target_sources(oxamain_shell_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/UserLoginDlgTest.cpp)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/UserLoginDlgTest.cpp APPEND PROPERTY
  INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src/platform/ui)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/UserLoginDlgTest.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
# The screen dispatcher and the app list.
target_sources(oxamain_shell_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ScreenDispatcherTest.cpp)
# The main window's checks and notices; the reminder popup (its picture goes to shots/).
target_sources(oxamain_shell_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ChecksTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NoticesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReminderPopupTest.cpp)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/ReminderPopupTest.cpp APPEND PROPERTY
  INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src/platform/ui)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/ReminderPopupTest.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
# The home page; its pictures go to the build folder's shots/.
target_sources(oxamain_shell_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/HomePanelsTest.cpp)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/HomePanelsTest.cpp APPEND PROPERTY
  INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src/platform/ui)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/HomePanelsTest.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
# The main menu, the exit and About boxes and the window chrome; pictures go to the build folder's shots/.
target_sources(oxamain_shell_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MainMenuTest.cpp)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/MainMenuTest.cpp APPEND PROPERTY
  INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src/platform/ui)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/MainMenuTest.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
# The screen lock on the running main window; its pictures go to the build folder's shots/.
target_sources(oxamain_shell_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ScreenLockTest.cpp)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/ScreenLockTest.cpp APPEND PROPERTY
  INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src/platform/ui)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/ScreenLockTest.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS OXA_SHOTS_DIR="${CMAKE_BINARY_DIR}/shots")
# The crash handler, in child processes that throw or crash.
target_sources(oxamain_shell_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CrashReportTest.cpp)
# The cloud engine's envelope, exchange and device registration on a loopback stand-in.
target_sources(oxamain_shell_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CloudEngineTest.cpp)
# The due memo reminders and the background checks (the unread count runs on the window).
target_sources(oxamain_shell_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DueMemoRemindersTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackgroundChecksTest.cpp)
# The component check and the take-over of an earlier installation (builds store files with SQLite).
target_sources(oxamain_shell_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ComponentTakeOverTest.cpp)
target_link_libraries(oxamain_shell_tests PRIVATE SQLite::SQLite3)
# The start's sequence on the running main window: the account sign-in on its worker, the notices, timers and keys.
target_sources(oxamain_shell_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/StartupSequenceTest.cpp)
# Versions and the script order; the update check on loopback stand-ins (it signs installers with Crypto++).
target_sources(oxamain_shell_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/VersionsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpgradeCheckTest.cpp)
target_link_libraries(oxamain_shell_tests PRIVATE PkgConfig::CRYPTOPP)
# The close and the exit: questions, the backup on exit, the service's stop.
target_sources(oxamain_shell_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CloseAndExitTest.cpp)
# The main window's timers on the running window, with loopback stand-ins for the forum and the shop gateway.
target_sources(oxamain_shell_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MainWindowTimersTest.cpp)
# The app catalogue's merge into the app list and the icon download on a loopback stand-in.
target_sources(oxamain_shell_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/AppCatalogueTest.cpp)
# The main window's private and system messages (memo answers against the store) and
# its listener hooks; the minimum size is read from the window core's internal header.
target_sources(oxamain_shell_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MainWindowMessagesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListenerHooksTest.cpp)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/MainWindowMessagesTest.cpp APPEND PROPERTY
  INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src/platform/ui)
# The commands of the menus, the single buttons, the function buttons and the hot keys on the running window;
# F1 goes to a control's widget, so it sees the core's internal header.
target_sources(oxamain_shell_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MenuCommandsTest.cpp)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/MenuCommandsTest.cpp APPEND PROPERTY
  INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/src/platform/ui)
# The main window's "查价格": the page "报价" and its popups.
target_sources(oxamain_shell_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PriceSearchCommandTest.cpp)
