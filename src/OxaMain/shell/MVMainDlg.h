// The main window: the one object through which every screen reaches the local
// data service, and the holder of the session, the operator's rights, the shop
// record and the display options. One instance per run, reachable through
// g_pMainDlg from any thread. (Its window is built by the shell.)
#pragma once

#include "host/MainHost.h"
#include "sms/CommonFun.h"
#include "appcentre/FuncInfo.h"
#include "shell/IconDownloader.h"
#include "shell/MainPanel.h"
#include "shell/MainTabCtrl.h"
#include "shell/NimbrookListen.h"
#include "shell/TimerWorker.h"
#include "shell/TopFunctionButton.h"

#include "OxaBuildSettings.h"

#include <Widgetry/ACEdit.h>
#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/VantorWTS.h>
#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/Sync.h>
#include <platform/Time.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>
#include <platform/kits/PictureEx.h>

#include <json/value.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CSystemLockDlg;
struct EXCEPTION_POINTERS;

class CMVMainDlg : public CMainHost, public CNimbrookListen {
public:
    enum { IDD = 102 };
    static constexpr UINT ID_RESTART_PROGRAM = 1033;  // WM_COMMAND: switch operator, restarts the program
    static constexpr int IDC_CLOUD_ACCOUNT = 1407;    // the cloud-account button of the bottom bar

    explicit CMVMainDlg(CWnd* pParent = nullptr);
    ~CMVMainDlg() override;

    // ---- the service gateway ----
    BOOL ExecJsonRequest(Json::Value request, Json::Value& reply) override;
    BOOL ExecTableRequest(Json::Value request, Json::Value& reply, ResultTable& table) override;
    void ShowServiceError(int nResult, CString strError) override;
    BOOL ExecJsonText(CString strRequest, CString& strReply, CString& strError) override;
    CString GetKvValue(CString strKey) override;
    CString GetNetId();
    CString GetOwnerContact();
    BOOL SaveEncryptedKv(CString strValue);
    void LoadBackslashCharList();
    int LockUpgradeOrSync() override;
    void UnlockUpgradeOrSync() override;

    // Switches the system's offline mode for web access off (start-up, before the window exists).
    static void ClearOfflineMode();

    // ---- loading steps ----
    void LoadRights();
    // FALSE when the shop record could not be read (the fields stay as they were).
    BOOL LoadShopInfo();
    void LoadShopSettings() override;

    // ---- rights check and function-use log ----
    // TRUE when the operator may act; a refusal tells the operator.
    BOOL CheckRight(CString strResCode) override;
    int AddOperateInfo(CString strFunNo) override;
    void RecordFunctionUse(CString strFunNo);
    void LoadOperateLogDates(CStringArray& arrDates);
    // An empty UseDate stands for all rows.
    CString LoadOperateLogRows(CString strUseDate);
    BOOL DeleteOperateLog(CString strUseDate);
    // Sends the counts month by month to the usage log; always 0.
    int PostWedServiceData3();
    void AddUsedHour();
    // The upload's day: a month key (YYYYMM) gets the given day of the month.
    static CString OperateLogDayText(CString strUseDate, int nToday);

    CTime m_tmUsedHourMark;  // AddUsedHour measures from here
    HANDLE m_hUpgradeOrSync = nullptr;
    CVantorWTS m_wts;

    // ---- the window (dialog 102): controls, navigation buttons, frame, tray ----
    static constexpr int IDC_HELP_BUTTON = 1000;
    static constexpr int IDC_PRICE_SEARCH = 1003;
    static constexpr int IDC_TAB_STRIP = 1065;
    static constexpr int IDC_MINIMIZE = 1192;
    static constexpr int IDC_MAXIMIZE = 1193;
    static constexpr int IDC_CLOSE = 1194;
    static constexpr int IDC_SETTINGS_MENU = 1530;
    static constexpr int IDC_FUNCTIONS_MENU = 1531;
    static constexpr int IDC_REPORTS_MENU = 1532;
    static constexpr int IDC_SEARCH_EDIT = 1564;
    static constexpr int IDC_MAIN_MENU = 1587;
    static constexpr int IDC_FORUM = 1624;
    static constexpr int IDC_UNREAD = 1625;
    static constexpr int IDC_QUESTION = 1786;
    static constexpr int IDC_HOTLINE = 1793;
    static constexpr int IDC_STORE_CHECK = 2565;
    static constexpr int IDC_APP_CENTRE = 2566;
    static constexpr int IDC_TAB_BACK = 2668;
    static constexpr int IDC_SUPPORT = 2676;
    static constexpr int IDC_STATUS_TEXT = 2694;
    static constexpr int IDC_CLOUD_SYNC = 2732;
    static constexpr int IDC_SYNC_ANIMATION = 2733;
    static constexpr UINT IDI_PROGRAM = 128;        // the program icon, also the tray icon's id
    static constexpr UINT WM_TRAY_NOTIFY = 1009;    // the tray icon's callback
    static constexpr UINT ID_TRAY_EXIT = 1031;      // tray menu "退    出"
    static constexpr UINT ID_TRAY_SHOW = 1032;      // tray menu "显示主界面"
    static constexpr UINT ID_FIRST_FUNCTION = 9500; // the navigation buttons' commands
    static constexpr UINT ID_LAST_FUNCTION = 9600;

    // Dialog 102, registered beside the constructor.
    static platform::DialogTemplate WindowTemplate();

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void BuildNavButtons();
    void PlaceNavButtons();
    // Runs only once the page area exists.
    void LayoutControls() override;
    void AddTrayIcon();
    // Starts a new copy of the program; with bClose and a started copy this one
    // closes, otherwise it ends at once with exit code -1.
    void RestartProgram(int bClose);
    void MaximizeToWorkArea();
    void RestoreFromMaximized();
    void ClosePricePopup();
    // An empty name closes all of them.
    void CloseChildWindows(CString strName);
    void DestroyHiddenChildWindows();
    void RemoveChildWindow(CWnd* pWnd);
    // Stacks the open pop-up notices at the bottom right; answers their number.
    int ArrangePopupNotices();
    void PlaceActivePage();
    // Draws the frame again into the cached background (after a size change); UpdateWindowRegion.
    void RebuildBackground();
    void RedrawStatusBar() override;
    void DrawControlText(CDC* pDC, CWnd* pWnd, CWnd* pStatic, CFont* pFont) override;
    void PostRedrawControl(CWnd* pWnd, CWnd* pControl) override;
    static constexpr UINT WM_REDRAW_CONTROL = 10114; // wParam the window, lParam the control (handles)

    // The function button map: command id to its record, the ids in the order the buttons were made.
    using FunctionButtonMap = std::map<UINT, std::unique_ptr<TopFunctionButton>>;
    const FunctionButtonMap& FunctionButtons() const { return m_mapFunctionButtons; }
    BOOL IsMaximized() const { return m_bMaximized; }

    // ---- the screen dispatcher's app services ----
    // The app of that name in "\SysCfg\UserApp.xml": 1 found (the outs set),
    // 0 not listed, -1 the file cannot be read.
    int LookupUserApp(CString strName, CString& strFuncId, CString& strStyle, CString& strUrl);
    // The app catalogue: 2038 merges "\upgrade\appstoreInfo_new.xml" into the app list.
    static constexpr UINT WM_APP_CATALOGUE_READY = 2038;
    afx_msg LRESULT OnAppCatalogueReady(WPARAM wParam, LPARAM lParam);
    // Adds the entry to the app list unless listed: by FuncCode (nSelector non-zero)
    // or by FuncName (0). 0 without an entry or when the list cannot be loaded, else 1.
    int FuncInfoToStrings(const CFuncInfo* pInfo, int nSelector);
    int MergeAppByCode(const CStringArray& arrTexts);
    int MergeAppByName(const CStringArray& arrTexts);
    shell::IconDownloader m_iconDownloader;  // joins its worker with the window
    // Plug-in app pages are not supported: the box, and no page.
    CWnd* LoadPluginPage(CString strUrl, CString strTitle);

    // ---- checks and notices ----
    static constexpr UINT WM_POPUP_NOTICE_ANSWER = 1011;  // from a reminder popup: wParam 1-4
    static constexpr UINT WM_OPEN_STOCK_WARNINGS = 1003;  // from the stock-warning popup

    void LoadOnlineAccount(CString& strAccount, CString& strPassword, int nFlag) override;
    void ShowCloudAccountSignedIn(int bRemoveMenuItem) override;
    BOOL HasCloudAccount();
    // Products outside their stock bounds; -1 when the request failed, 1 after a broken reply.
    int LoadStockWarnings();
    BOOL HasMemos();
    void SendStoreSummarySms();
    void ClearIeOfflineFlag();
    // The thread that timer 11 starts: nothing left to do.
    static UINT EmptyTimerWorker(LPVOID pParam);

    // The charged SMS of a reminder to the owner: the service's reply, "" when
    // nothing was sent, "-2" after a failure inside.
    CString RunReminder(CString strKind, CString strContent);
    // A new reminder popup (the old one, when given, is destroyed first); null without lines.
    class CPopupMsgBoxDlg* ShowPopupNotice(CString strTitle, CStringArray* pLines, class CPopupMsgBoxDlg* pOld,
                                           int bAutoClose, int nDelayMs);
    void OpenForumPage(CString strUrl);
    void OpenSalesBillQuery(const SalesBillFilter& filter) override;
    void OpenProfitReport(CString strFrom, CString strTo) override;

    // The products outside their stock bounds, as the home page shows it after "库存预警报告".
    int m_nStockWarningCount = 0;

protected:
    // 1011: wParam the kind (1 one memo by id, 2 a day's memos by date text, 3 and 4 their details).
    afx_msg LRESULT OnMemoAnswer(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOpenStockWarning(WPARAM wParam, LPARAM lParam);

public:
    // ---- the home page ----
    // Creates the home panel (dialog 256) in the page area; once, at the start.
    void CreateHomePanel();
    // Brings the home panel's stock-warning count up to date as it comes back into view.
    void RefreshHomePanel();

    // ---- main menu, exit box, About and the window chrome ----
    static constexpr UINT WM_MAIN_MENU_ITEM = 3624;  // from the main menu: wParam the chosen item (its text first)
    // The logo button 1587: the main menu under it (or the lock tip).
    afx_msg void OnMainMenuButton();
    // 3624: acts on the chosen item's text; 0 for no item, else 1.
    afx_msg LRESULT OnMainMenuItem(WPARAM wParam, LPARAM lParam);
    // Counts the use, marks the restart and starts a copy for another operator;
    // with bForgetPassword the remembered passwords of the login go first.
    void SwitchOperator(int bForgetPassword = 0);

    // ---- the commands of the menus and the single buttons ----
    static constexpr UINT ID_FIRST_MENU_COMMAND = 1020;
    static constexpr UINT ID_LAST_MENU_COMMAND = 1100;
    static constexpr UINT ID_ONLINE_UPGRADE = 1025;
    static constexpr UINT ID_HELP_COMMAND = 1026;
    static constexpr UINT ID_FORGET_PASSWORD = 1090;  // forget the remembered password and restart
    // 1020-1100 from the pop-up menus, the tray menu and other windows. While it
    // runs the hot keys only bring the window forward.
    afx_msg void OnMenuCommand(UINT nID);
    // The pop-up menus of 1530 "设置", 1531 "功能" and 1532 "报表".
    afx_msg void OnSettingsMenu();
    afx_msg void OnFunctionsMenu();
    afx_msg void OnReportsMenu();
    // 1000, 1026 and WM_HELP: the help page.
    afx_msg void OnHelpButton();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg void OnCloudAccountButton();   // 1407
    afx_msg void OnForumButton(UINT nID);  // 1624 and the badge 1625
    afx_msg void OnQuestionButton();       // 1786 (and 1020)
    afx_msg void OnStoreCheckButton();     // 2565
    afx_msg void OnAppCentreButton();      // 2566
    afx_msg void OnSupportButton();        // 2676: the customer-service chat
    // The web-app host of that app: the kept one shown again, else a new one
    // made by the web library's maker (without it, not provided).
    void OpenWebApp(CString strName);
    // The hosts made so far, by name (two lists side by side); freed at exit.
    CStringArray m_arrWebAppNames;
    CPtrArray m_arrWebApps; // CWebAppWindow*
    void FreeWebApps();
    // The cloud-disk dialog, modally; a successful restore restarts the program after it.
    void OpenCloudDiskDialog();
    // Removes the search box's suggestions (the price search page asks for it).
    void ClearProductSearch() override;
    void ShowSyncProgress(int nPercent) override;
    void ClearExitPrompt() override { m_bAskOnClose = 0; }
    // The updater: its open window brought forward (FALSE), or started with the
    // version file's address (TRUE, also when it could not start).
    BOOL OnlineUpgrade();
    void ShowAboutBox();
    // The online-account dialog; not provided yet.
    void OpenOnlineAccountDialog();
    // A service address of [OnlineServices] opened in the browser; an empty one tells the operator.
    void OpenServiceAddress(const CString& strAddress);
    // The exit-or-minimise decision of the close: TRUE to go on to the exit;
    // otherwise the window stays or went to the notification area.
    BOOL DecideExitOnClose();
    void SetCaptionText(CString strText) override;
    // Draws the frame into the region bitmap and shapes the window from its corners.
    void UpdateWindowRegion();
    // Hides every open popup; entries that are no longer windows leave the list.
    // Every registered popup but those owned by pKeep's window (or a child of it).
    void HideChildWindows(CWnd* pKeep = nullptr);
    // "通讯录" (flag 1) and "短信群发" (flag 0).
    void OpenSmsPage(int bAddressBook);
    // "短信群发" with recipients and text prepared.
    void OpenSmsBroadcast(CString strRecipients, CString strText);
    // The send page afresh: the one held before is destroyed (its workers joined).
    void ShowSmsPage();
    void DestroySmsPage();
    class CSmsAppDlg1* m_pSmsPage = nullptr;
    afx_msg LRESULT OnSmsPageClosed(WPARAM wParam, LPARAM lParam);
    struct MainMenuDeleter {
        void operator()(class CDlgMainMenu* pMenu) const;
    };
    std::unique_ptr<CDlgMainMenu, MainMenuDeleter> m_pMainMenu;  // made on first use, hidden between uses
    CString m_strCaptionText;  // the shop's name for the top bar
    int m_bQuietClose = 0;     // a restart closes without the exit question
    // ---- the screen lock: lock page, hot keys, closing while locked ----
    static constexpr UINT ID_LOCK_SCREEN = 1028;       // the lock command ("屏幕锁定(Alt+Delete)")
    static constexpr int ID_HOTKEY_LOCK = 1811;        // Alt+Delete
    static constexpr int ID_HOTKEY_LOCK_KEYPAD = 1812; // Alt and the keypad's decimal point
    // Covers the page area with the lock page; the caller sets m_bScreenLocked first.
    void LockScreen();
    // Shows again exactly what LockScreen hid.
    void UnlockScreen() override;
    // TRUE when closing may go on; while locked the operator is asked first.
    BOOL ConfirmCloseWhileLocked();
    CSystemLockDlg* m_pLockDlg = nullptr;  // from the first lock to the end of the window
    CWnd* m_pPageBeforeLock = nullptr;     // the active tab page when the lock began
    int m_bWindowShown = 1;                // 0 while hidden in the notification area
    int m_bHotKeysActive = 1;              // 0 while a command of the main window runs
    void SetHotKeysActive(int bActive) override { m_bHotKeysActive = bActive; }
    afx_msg void OnHotKey(UINT nHotKeyId, UINT nKey1, UINT nKey2);
    afx_msg void OnLockCommand();
    // Shows the window again (also from the notification area), in front and at
    // its normal size; while locked with the password prompt.
    void BringBackFromLock();
    std::vector<HWND> m_arrHiddenByLock;  // what the lock hid, shown again at the unlock
    // Deletes the lock page with the main window.
    struct LockPageOwner {
        CSystemLockDlg*& page;
        ~LockPageOwner();
    } m_lockPageOwner{m_pLockDlg};

    // ---- crash handler ----
    // The process's unhandled-exception filter (an uncaught C++ exception):
    // writes the report, shows the error box and answers that the process ends.
    static LONG CrashFilter(EXCEPTION_POINTERS* pExceptionInfo);
    // The report of the crash in "<work path>\BugReport\msb_debug_<seconds>.dmp"; a
    // missing folder or file writes nothing.
    static void WriteCrashDump(EXCEPTION_POINTERS* pExceptionInfo);
    // Arms CrashFilter, and the report of a fatal signal (written by the layer,
    // without a box) under the same name; needs the work path.
    static void InstallCrashFilter();
    static CString CrashReportFolder();
    // ---- cloud engine ----
    int PostEngineRequest(CString strAddress, CString strRequest, Json::Value& reply) override;
    // The phone sync's SMS: the shell's SendSystemSms (OnlineNotices.h).
    BOOL SendSystemSms(CString strMobile, CString strContent, CString& strOut) override;
    // Reports this computer to the engine (sub 65) with the session's cloud
    // account and token, even empty ones; the answer is not used.
    void RegisterDevice();
    // The same with the given values: what the start's sign-in worker sends,
    // before the window holds them.
    void RegisterDevice(CString strAccount, CString strToken, CString strShopGuid, CString strMachineId);
    // Limits of one engine exchange: connecting, and the whole of it (tests lower them).
    std::atomic<DWORD> m_dwEngineConnectLimitMs{3000};
    std::atomic<DWORD> m_dwEngineExchangeLimitMs{15000};
    // Set while the window waits for its workers at the end: a running exchange
    // ends at once (answer 1) and no new one starts.
    std::atomic<bool> m_bEngineStop{false};

    // ---- reminders and background checks ----
    static constexpr UINT WM_MEMO_REMINDERS_DUE = 2037;  // posted when memos are due; the list is m_arrNoteReminders
    static constexpr UINT WM_UNREAD_COUNT = 2044;        // from the unread-message worker: wParam the count
    int LoadNoteReminders(CString strUserName, CTime tmNow, CStringArray& arrEntries) override;
    // The memo timer's check: fills m_arrNoteReminders and posts 2037 when any is due.
    void CheckMemoReminders(CString strUserName);
    // 1 when the client was already reported signed in, else 0 (after reporting it).
    int ReportOnline(int bStatistics);
    void SendOfflineStatus();
    // The count of online users is switched off: always 0, the outputs untouched.
    int GetOnlineUserCount(int& nCount1, int& nCount2);
    // TRUE when the downloaded installer in "Zevedad" is waiting to be run.
    BOOL IsUpdatePending(CString strFileName);
    void QuickQuery(CString strSearch, int nLimit, CStringArray& arrResult, CString strCategory, int bIncludeList2);
    void SortByMatchPosition(const CStringArray& arrHits, CStringArray& arrResult, CString strSearch);
    static BOOL InCommaList(CString strList, CString strText);
    // The unread-message check (on its worker): asks the forum service unless a
    // check runs and posts the count to the window (WM_UNREAD_COUNT).
    void LoadUnreadMessageCount(CString strUserName);
    // Worker procedure, parameter the main window: the check for m_strForumUserName.
    static UINT UnreadMessageThread(LPVOID pParam);
    // The portal's client.login / client.logout; nonzero when the portal accepted them.
    virtual int ReportClientLogin(CString strShopGuid, CString strClientNumber);
    virtual int ReportClientLogout(CString strShopGuid, CString strClientNumber);
    CString m_strClientNumber;            // the machine id in lower case, filled at start-up
    std::atomic<int> m_bOnline{0};        // set once the client was reported signed in
    std::atomic<int> m_bUnreadBusy{0};    // an unread-message check runs
    CString m_strForumUserName;           // whose unread forum messages are counted
    CStringArray m_arrNoteReminders;      // the due memo lines that 2037 shows
    CStringArray m_arrQuickQuery1;        // quick-query records; nothing fills them yet
    CStringArray m_arrQuickQuery2;

protected:
    // Sets button 1625 from the worker's count (hidden below 1) and lays the window out.
    afx_msg LRESULT OnUnreadCount(WPARAM wParam, LPARAM lParam);

public:
    // ---- versions and the update check ----
    // -1 when first is lower, otherwise 1 (equal counts as 1); five parts, each text cut at its own dots.
    static int CompareScriptVersion(CString strFirst, CString strSecond);
    // A script name of four version parts gets a fifth part 0 ("1.2.3.4.sql" -> "1.2.3.4.0.sql");
    // empty for an empty name, other names unchanged.
    static CString NormalizeScriptName(CString strName);
    // Inserts a script file name into a list kept in ascending version order (equal versions: last).
    static void InsertByVersion(CStringArray& arrSorted, CString strName);
    // Inserts every name, in order; the sorted list is not emptied first.
    static void SortVersionNames(const CStringArray& arrNames, CStringArray& arrSorted);

    static constexpr UINT WM_UPGRADE_CHECK_DONE = 2040;  // wParam a CString* the handler deletes
    static constexpr UINT WM_UPGRADE_LINK = 1005;        // wParam the clicked link's text
    static constexpr UINT_PTR ID_TIMER_UPGRADE = 2;
    // Timer 2's work: brings an open updater forward, or starts the check on its worker
    // (not while the previous one runs).
    void StartUpgradeCheck();
    // The check's worker procedure, parameter the main window.
    static UINT UpgradeCheckThread(LPVOID pParam);
    void UpGradeCheckMT();
    afx_msg LRESULT OnUpGradeCheckDone(WPARAM wParam, LPARAM lParam);
    // The ad list at the work path plus strRelativePath: pictures fetched and counted; always 1.
    int GetAdXmlAndPicture(CString strRelativePath);
    afx_msg LRESULT OnUpgradeLinkClicked(WPARAM wParam, LPARAM lParam);
    // Starts "<work path>\Zevedad.exe" with the parameters; when it is missing the operator
    // is told and the answer is FALSE.
    BOOL StartUpdater(CString strParameters);
    // Starts the installer of "Zevedad" when its detached signature verifies, and then
    // closes the window; otherwise the refusal is shown and logged. TRUE when it started.
    BOOL StartSignedInstaller(CString strFileName);
    // The program's own version, "a.b.c.d" (tests replace it).
    virtual CString OwnVersion();
    CString m_strVersionFileAddress;     // set before each check
    CString m_strVersionText;            // the last check's version file (the worker's)
    CString m_strOfferedVersionAddress;  // handed to the updater by 1005
    std::atomic<bool> m_bUpgradeCheckBusy{false};
    std::thread m_upgradeWorker;

    // ---- close and exit ----
    // The exit past the close question: waits while a bill is being stored, then
    // the backup (when bBackup) and the clean-up; the dialog ends.
    void ExitProgram(BOOL bBackup);
    // [SYSCONFIG] ExitMode and ExitValue of "\UserCfg\SysSetting.ini", default 0.
    int GetExitMode();
    int GetExitValue();
    // Destroys and deletes the named child windows and empties both lists.
    void CloseAllChildWindows();
    // IsBackupDB (empty counts as "1", written back); the exit backup window when
    // today's file is missing or a migration asked for a backup on every exit.
    void BackupOnExitIfDue();
    // The clean-up of the exit, in its fixed order; the dialog ends.
    void ExitCleanup();
    // A worker still out on the network or at the service: the program's end does not wait for it.
    BOOL AnyWorkerRunning();
    // IsNeedDeleteDB "1": the store and its log files go once the service process
    // has ended (a bounded wait); TRUE when they went, else the key stays "1".
    BOOL DeleteServiceStore();
    // The file this exit's backup wrote (empty when none), and whether it can be
    // relied on: the store is deleted only on its strength.
    CString m_strExitBackup;
    BOOL ExitBackupHolds();
    // How long the exit waits for the service process to end before it leaves the store alone.
    DWORD m_dwServiceEndWaitMs = 5000;
    std::atomic<int> m_bAskOnClose{1};  // the update check and a migration clear it: the close ends the program
    int m_bSkipExitBox = 0;  // the tray's 退出: no exit-or-minimise box, once
    int m_bStopService = 1;  // [SYSCONFIG] IsClosetlxd
    BOOL m_bExitWithBackup = FALSE;  // the exit waiting for a bill save goes on with the backup
    afx_msg BOOL OnQueryEndSession();
public:
    // ---- the timers ----
    static constexpr UINT_PTR ID_TIMER_UNREAD = 7;
    static constexpr UINT_PTR ID_TIMER_MENU_RELEASE = 9;
    static constexpr UINT_PTR ID_TIMER_MEMOS = 10;
    static constexpr UINT_PTR ID_TIMER_LATE_START = 11;
    static constexpr UINT_PTR ID_TIMER_SHOP_KEEPALIVE = 12;
    static constexpr UINT_PTR ID_TIMER_PHONE_SYNC = 20;
    static constexpr UINT_PTR ID_TIMER_DAILY_SUMMARY = 25;
    static constexpr UINT_PTR ID_TIMER_STARTUP_SPARE = 26;
    static constexpr UINT kDailySummaryPeriodMs = 14400000;  // 4 hours
    static constexpr UINT kPhoneSyncPeriodMs = 10000;
    static constexpr UINT WM_MEMO_TICK_DONE = WM_APP + 15;  // the memo tick's worker found memos
    // Every tick ends with the default processing; work that reaches a service runs on a worker.
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    // Timer 20 for the phone-sync screens; its ticks only reach the default processing.
    UINT_PTR ArmTimer20();
    // Timer 25's worker: the owner's daily report SMS when the account has charged messages left.
    static UINT DailySummaryThread(LPVOID pParam);
    void DailySummaryCheck();
    // Timer 12: the online shop's keep-alive, or the timer killed without an account.
    void SendShopKeepAlive();
    // The keep-alive address at the gateway, the account URL-encoded; empty without a gateway.
    static CString ShopKeepAliveUrl(CString strGateway, CString strAccount);
    // Waits for the timers' workers (the destructor runs it).
    void JoinTimerWorkers();
    // What the daily report asks of this window.
    class ReportSource final : public sms::ReportSource {
      public:
        explicit ReportSource(CMVMainDlg& main) : m_main(main) {}
        CString OwnerContact() override;
        CString RunReminder(CString strKind, CString strContent) override;
        int StockWarnings() override;
        CMainHost& Host() override;

      private:
        CMVMainDlg& m_main;
    };
    ReportSource m_reportSource{*this};
    CCommonFun m_commonFun{&m_reportSource};
    shell::TimerWorker m_unreadTickWorker;     // timer 7
    shell::TimerWorker m_memoTickWorker;       // timer 10
    shell::TimerWorker m_lateStartWorker;      // timer 11, once
    shell::TimerWorker m_keepAliveWorker;      // timer 12
    shell::TimerWorker m_dailySummaryWorker;   // timer 25
    CString m_strSummaryAccount;  // the signed-in account, copied for timer 25's worker

protected:
    afx_msg LRESULT OnMemoTickDone(WPARAM wParam, LPARAM lParam);

public:

    // ---- component check and take-over of an earlier installation ----
    // Opens the print designer and the profit report in their probe modes; a
    // window that does not come up has its component registered.
    void RegisterComponents();
    // There is no component registration here: tells the operator and answers FALSE.
    BOOL RegisterComponentFile(CString strFileName);
    // Once, while the store is (nearly) empty: the data of an earlier installation
    // of this product is copied in, or the older edition's data converted, and
    // the program restarts.
    void ImportEarlierInstallation();
    // The product's uninstall entry names this folder and program; bSetOldDataFlag
    // marks the older edition's data as taken over. Errors are swallowed.
    void RecordInstallPath(BOOL bSetOldDataFlag);
    // The running program's folder with a trailing backslash.
    CString GetProgramFolder();
    BOOL IsStoreNearlyEmpty();
    // The first edition's program under the work path, by its version.
    BOOL HasOldEditionInstall();
    CString m_strProgramFolder;  // as RecordInstallPath last wrote it
    // The probes: TRUE when the window came up (tests replace them).
    virtual BOOL ProbePrintDesigner();
    virtual BOOL ProbeProfitReport();
    // The take-over's parts: the uninstall entries read and the source found, the
    // copy with the service stopped, and the picture mark.
    void TakeOverEarlierStore();
    void CopyEarlierStore(const CString& strSource);
    // The older edition's "data.qor" converted by the upgrade window, then the
    // mark and a restart.
    void UpgradeOlderEdition(const CString& strOldFolder);
    // A store whose picture mark is not "Y" has its older-layout pictures
    // converted by the upgrade window; a restart follows once the mark is set.
    void CheckPictureLayout();

    // ---- start-up ----
    static constexpr UINT WM_CLOUD_LOGIN_DONE = WM_APP + 14; // the account sign-in worker's results are waiting
    static constexpr int IDC_ONLINE_USERS = 1792;            // the on-line users button
    static constexpr int ID_HOTKEY_CTRL_DOWN = 1792;         // Ctrl+Down
    static constexpr int ID_HOTKEY_CTRL_UP = 1793;           // Ctrl+Up
    static constexpr int ID_HOTKEY_CTRL_RIGHT = 1810;        // Ctrl+Right
    // The timers the start arms, with their periods.
    struct StartTimer {
        UINT_PTR nId;
        UINT nPeriodMs;
    };
    static constexpr StartTimer kStartTimers[] = {{2, 30000}, {7, 300000}, {10, 600000}, {25, 70000}, {26, 10000}};
    static constexpr StartTimer kLateStartTimer = {11, 10000};

    // What the account sign-in worker found; the window takes it over by WM_CLOUD_LOGIN_DONE.
    struct CloudLoginResult {
        CString strAccount;   // empty without a saved account
        CString strToken;     // empty unless the engine accepted the account
        CString strMachineId; // lower case
    };
    // The token of an accepted engine sign-in reply ("rst" 1, "errcode" 0), else "".
    static CString TokenFromLoginReply(const CString& strReply);
    // The sign-in with the saved online account, the token and the device report:
    // what the worker of the start runs; nothing of it touches the window or its members.
    CloudLoginResult RunCloudLogin(CString strShopGuid);
    // Starts RunCloudLogin on a worker; the results come back by WM_CLOUD_LOGIN_DONE.
    void StartCloudLogin();
    // With [OnlineServices] NetDiskApiAddress set, the cloud-disk client answers
    // the pictures' calls and reads the bound netid through GetNetId.
    void InstallCloudDisk();
    // Stops their engine exchanges and waits for the start's workers (they use the
    // window's session); the destructor runs it.
    void JoinStartupWorkers();
    static UINT OnlineStatusThread(LPVOID pParam);
    // Nothing without a shop guid; with bUpload the usage counts are sent first.
    int SendOnlineStatus(int bUpload);
    void ShowStartupStockWarning();
    void RegisterHotKeys();
    // The cloud account button 1407 (the sign-in pictures without an account) and the sync button and animation.
    void SkinCloudButtons();
    CString m_strSkinFolder;
    int m_nShowOnlineUser = 0;
    int m_nPhoneSync = 0;
    CString m_strPhoneSyncSource;
    std::atomic<int> m_bOnlineStatusBusy{0};
    CPPToolTip m_tooltip;
    // The start's workers and the sign-in worker's hand-over.
    std::thread m_cloudLoginWorker;
    std::thread m_onlineStatusWorker;
    std::mutex m_mxCloudLogin;
    CloudLoginResult m_cloudLoginResult;

  protected:
    // The engine exchange of the sign-in: TRUE with the reply's text.
    virtual BOOL ExchangeCloudLogin(CString strAccount, CString strPassword, CString& strReply);
    afx_msg LRESULT OnCloudLoginDone(WPARAM wParam, LPARAM lParam);

  public:
    // ---- the screen dispatcher ----
    void OpenPageByTitle(CString strTitle, int nParam = 0) override;
    CWnd* FindPage(CString strTitle) override;
    CWnd* GetActivePage() override;
    CString GetActiveTitle() override;
    void ActivateTab(CString strTitle) override;
    BOOL RemovePage(CString strTitle) override;

    // ---- the screen lock ----
    // Shows the lock screen's tip that the program is locked.
    void ShowLockTip();

    CMainTabCtrl m_tabCtrl;
    CMainPanel* m_pHomePanel = nullptr;  // the home page, shown while no page is open
    int m_bScreenLocked = 0;
    CString m_strUnreadCount;  // the text of the unread badge 1625
    // The named child windows: two parallel lists.
    CStringArray m_arrChildNames;
    CPtrArray m_arrChildWnds;
    // The open pop-up notices, oldest first.
    CPtrArray m_arrPopupNotices;

protected:
    // Signs the operator in (the login window); TRUE with the session filled.
    virtual BOOL RunOperatorLogin();
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    // The logo opens the main menu; a press elsewhere drags the window.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    // The hidden button 1587's rectangle in client coordinates: the painted logo and name.
    CRect LogoRect();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnClose();
    afx_msg LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTabActivated(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTabClosing(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRedrawControl(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHomeTab(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT PaintChildBackground(WPARAM wParam, LPARAM lParam);
    afx_msg void OnFunctionButton(UINT nID);
    // 1003 "查价格" and Enter in the search box.
    afx_msg void OnPriceSearch();
    afx_msg void OnMinimizeButton();
    afx_msg void OnMaximizeButton();
    afx_msg void OnCloseButton();
    afx_msg void OnTrayExit();
    DECLARE_MESSAGE_MAP()

    // Runs the first-run wizard while the shop record has no industry; a closed
    // wizard ends the program (exit code 0), and then FALSE comes back only
    // where the exit is hooked.
    virtual BOOL RunFirstRunWizard();
    // Set when the wizard was closed: the start ends there (the program's end is on its way).
    BOOL m_bStartCancelled = FALSE;

public:
    // ---- private messages, system messages and the listener's events ----
    static constexpr UINT WM_NOTHING_1004 = 1004;
    static constexpr UINT WM_MENU_RELEASE = 1234;     // arms timer 9
    static constexpr UINT WM_CHECK_TEXT = 2057;       // lParam a CString*: 1 when it holds text
    static constexpr UINT WM_RESTART_REQUEST = 2226;  // restart quietly into the login
    static constexpr int kMinTrackWidth = 980;        // sizing by the frame stops here
    static constexpr int kMinTrackHeight = 660;
    static constexpr int kDoubleClickBand = 80;       // a double click above it maximises or restores
    static constexpr UINT kShopKeepAlivePeriodMs = 1500000;
    static constexpr int EVENT_SHOP_SYNC = 1000;
    static constexpr int EVENT_SHOP_ACCOUNT = 1001;
    static constexpr int EVENT_DROPDOWN = 1002;
    static constexpr int EVENT_SHOP_PRODUCTS = 1006;
    static constexpr const char16_t* kShopSyncTitle = u"淘宝数据同步";
    static constexpr const char16_t* kCloudSyncTitle = u"云同步";

    // A module loaded for an app page; dropping the handle frees the module.
    struct AppModule {
        std::shared_ptr<void> hModule;
        CNimbrookListen* pListener = nullptr;  // the module's own notification object
    };
    // The listener operation: every event answers 0.
    int OnEvent(int nCode, CString strText, int nValue, int nValue2, CString strText2, int nSpare1,
                int nSpare2) override;
    // Stores the online shop's account and arms the keep-alive (timer 12); any thread.
    void SetShopAccount(CString strAccount) override;
    // Command 2733: ends the sync status display unless a synchronisation runs.
    afx_msg void OnSyncStatusClicked();
    // Frees the module of the app page of that title, when one was loaded.
    void FreeAppModule(CString strTitle);
    std::map<CString, AppModule> m_mapAppModules;  // app page title -> its module
    CStringArray m_arrShopProducts;                // the result of the online shop's product event

protected:
    afx_msg LRESULT OnNothing(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMenuRelease(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMemoReminderReady(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCheckText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRestartRequest(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

private:
    // Pages and synchronisation threads take and drop the busy mark from different threads.
    CCriticalSection m_csBusyMark;

    // The gateway of both kinds of request (MVMainDlgGateway.cpp).
    BOOL ExecRequest(Json::Value request, Json::Value& reply, ResultTable* table);

    // ---- the window ----
    void CreateWindowResources();
    void FreeWindowResources();
    void SkinFrameControls();
    // Steps 2 to 5 of the frame's painting, into dc over the client rectangle.
    void DrawFrame(HDC dc, const CRect& client);
    void SetMaximizeImages(BOOL bRestore);
    void ShowPageArea();

    // The controls of dialog 102, made with the window: a bitmap button makes its
    // tooltip window at once, and the object must stay usable without a window.
    struct FrameControls {
        CSkinBtn m_btnMainMenu;        // 1587
        CSkinButton m_btnFunctions;    // 1531 "功能"
        CSkinButton m_btnReports;      // 1532 "报表"
        CSkinButton m_btnSettings;     // 1530 "设置"
        CSkinButton m_btnMinimize;     // 1192
        CSkinButton m_btnMaximize;     // 1193
        CSkinButton m_btnClose;        // 1194
        CSkinButton m_btnHelp;         // 1000
        CSkinButton m_btnSupport;      // 2676
        CSkinButton m_btnForum;        // 1624
        CSkinBtn m_btnUnread;          // 1625
        CSkinBtn m_btnOnlineUsers;     // 1792, shown by [USERDATA] ShowOnLineUser
        CSkinButton m_btnStoreCheck;   // 2565 "店铺体检"
        CSkinButton m_btnAppCentre;    // 2566 "应用中心"
        CSkinButton m_btnQuestion;     // 1786
        CSkinBtn m_btnHotline;         // 1793
        CACEdit m_edtSearch;           // 1564
        CSkinBtn m_btnPriceSearch;     // 1003 "查价格"
        CSkinBtn m_btnTabBack;         // 2668
        CSkinBtn m_btnCloudAccount;    // 1407
        CSkinButton m_btnCloudSync;    // 2732
        CPictureEx m_picSync;          // 2733
        CMyStatic m_lblStatus;         // 2694
    };
    std::unique_ptr<FrameControls> m_pCtl;

    FunctionButtonMap m_mapFunctionButtons;
    HICON m_hIcon = nullptr;
    HANDLE m_hSyncEvent = nullptr;  // manual reset, for the cloud synchronisation
    CSkinImage* m_pImgFrame = nullptr;
    CSkinImage* m_pImgSearchFrame = nullptr;
    CSkinImage* m_pImgFrameEx = nullptr;
    CSkinImage* m_pImgSep = nullptr;
    CSkinImage* m_pImgLogo = nullptr;
    CSkinImage* m_pImgCloudHead = nullptr;
    HBITMAP m_hBackground = nullptr;  // the frame as last drawn, at m_szBackground
    CSize m_szBackground;
    NOTIFYICONDATAW m_nid{};
    BOOL m_bTrayIcon = FALSE;
    int m_bMaximized = 0;
    CRect m_rcRestore;     // the window before it was maximised
    HWND m_hHiddenPopup = nullptr;  // the pop-up hidden with the window
    CPoint m_ptTrayClick;
};

// The main window with its shell-only members.
inline CMVMainDlg* MainWindow()
{
    return static_cast<CMVMainDlg*>(g_pMainDlg);
}

// Repaints what lies under the main window's cloud-account button in pWnd
// (after the signed-in online account or its display changed); does nothing
// while the main window or the button does not exist.
void RedrawMainControlArea(CWnd* pWnd);

// Enumerates the taskbar's children: the notification area's rectangle goes to
// the RECT at lParam, then the toolbar after it sets that rectangle's left and
// right to its own left edge and ends the enumeration.
BOOL FindTrayToolbarProc(HWND hWnd, LPARAM lParam);

// Posts one usage document to the usage log service ([OnlineServices] of the
// system settings); TRUE when the service accepted it. No host configured:
// nothing is sent and the answer is FALSE.
BOOL PostUsageLog(CString strShopGuid, CString strDocument);
