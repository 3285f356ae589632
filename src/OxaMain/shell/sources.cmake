# The main window: its service gateway, session, rights and loading steps.
target_sources(oxamain_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoomSeams.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgGateway.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgLoading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgWizard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgService.cpp)
# The crash handler and its report.
target_sources(oxamain_shell PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgCrash.cpp)
# The screen dispatcher and the screen lock.
target_sources(oxamain_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgDispatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenFactories.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserApps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppCatalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IconDownloader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgCatalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgWebApps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebScreens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgLock.cpp)
# The application object.
target_sources(oxamain_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MVMainApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgSystem.cpp)
# The rights check and the function-use log with its upload.
target_sources(oxamain_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgOperateLog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgUsageLog.cpp)
# The tab strip of the page area.
target_sources(oxamain_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MainTabCtrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainTabCtrlPaint.cpp)
# The operator login.
target_sources(oxamain_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UserLoginDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserLoginDlgButtons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserLoginDlgCarousel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserLoginDlgSignIn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserLoginDlgTray.cpp)
# The main window's own window: controls, navigation, frame, start and the message map.
target_sources(oxamain_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgInit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgStartup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgCloudLogin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgNetDiskClient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgExit.cpp)
# The top bar's function buttons, the commands of the menus and the single buttons.
target_sources(oxamain_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TopFunctionButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgMenuCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgPopupMenus.cpp)
# The main window's checks, its notices and the reminder popup.
target_sources(oxamain_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgChecks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgNotices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OnlineNotices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupMsgBoxDlg.cpp)
# The home page: its panel and the three windows on it.
target_sources(oxamain_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgHome.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HomePanelWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HomeListWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HomeReportWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseDataWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HomeOpen.cpp)
# The main menu, the exit box, the About box and the window chrome.
target_sources(oxamain_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DlgMainMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExitMgsBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AboutTlx.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgMainMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgChrome.cpp)
# The cloud engine's exchange.
target_sources(oxamain_shell PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgCloudEngine.cpp)
# The main window's due memo reminders, background checks, portal presence, quick query and timers.
target_sources(oxamain_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgReminders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgBackground.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgQuickQuery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgMessages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgListen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgTimers.cpp)
# The component check (the chart's probe is the profit report page's) and the
# take-over of an earlier installation; the store copy uses SQLite's online backup.
target_sources(oxamain_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgTakeOver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreCopy.cpp)
target_link_libraries(oxamain_shell PRIVATE SQLite::SQLite3)
# Versions, the script order and the update check (installers run only with a good Ed25519 signature).
target_sources(oxamain_shell PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Versions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstallerSignature.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpgradeCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpgradeCheckNotice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpgradeCheckAds.cpp)
target_link_libraries(oxamain_shell PRIVATE PkgConfig::CRYPTOPP)
# The cloud-disk dialog's opener.
target_sources(oxamain_shell PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MVMainDlgCloudDisk.cpp)
