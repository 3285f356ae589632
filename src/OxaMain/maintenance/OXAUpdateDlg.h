// COXAUpdateDlg: the settings centre's old-ledger import page (dialog 345), and
// the old-data conversion every caller runs through it: the update scripts on
// the old ledger, the steps that turn its tables into statements for the
// current layout, and the run that applies them to a cleared copy of the store
// and hands the copy over. The callers without a page (the restore, the
// start-up upgrade, the cloud-disk restore) construct the object without a
// window and call RunConversion.
//
// Split: OXAUpdateDlg.cpp the window, OXAUpdateDlgImport.cpp the worker (its
// plumbing to the page in TakeOverWorker.h),
// OldDataRun.cpp the run, OldDataScripts.cpp the script runner, OldData*.cpp
// the steps by group; the shared text and field helpers in OldDataText.h.
#pragma once

#include "maintenance/ConversionStore.h"
#include "maintenance/TakeOverWorker.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinEdit.h>
#include <Widgetry/VantorWTS.h>
#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/CppSQLite3.h>
#include <platform/afxwin.h>
#include <platform/kits/PictureEx.h>
#include <platform/mfc/ProgressCtrl.h>

#include <functional>
#include <map>

class CSkinImage;

class COXAUpdateDlg : public CDialog {
public:
    enum { IDD = 345 };
    static constexpr int IDC_IMPORT = 1193;
    static constexpr int IDC_PATH = 1452;
    static constexpr int IDC_HINT = 2537;
    static constexpr int IDC_PROGRESS_LABEL = 2568;
    static constexpr int IDC_BROWSE = 2569;
    static constexpr int IDC_PROGRESS = 2575;
    static constexpr int IDC_LOADING = 2704;

    explicit COXAUpdateDlg(CWnd* pParent = nullptr);
    ~COXAUpdateDlg() override;
    BOOL DestroyWindow() override;

    // ---- the run ----
    // Who runs the conversion; each has its own step order.
    enum class Caller { ImportWorker, LocalRestore, CloudRestore, StartupUpgrade };
    // Called with the progress (0..100) after a step; answering false stops the
    // run before its next step (the store stays as it was).
    using ProgressSink = std::function<bool(int)>;
    // The one run of every caller: the ledger is copied privately, the scripts
    // run on the copy ("scripts_msb" for the local restore and the start-up
    // upgrade, else "scripts_tlx"),
    // the service writes a cleared copy of the store into "datatemp.db", the
    // steps fill the list and change
    // that copy at once, the list runs on it in one transaction and the service
    // takes it over ("data.restore.copy"); then "UserInfo.ini" is rewritten.
    // FALSE: the store is as it was, strReason names the file and the step.
    // Holds CSysBLL::m_lock throughout.
    BOOL RunConversion(const CString& strLedgerPath, Caller caller, const ProgressSink& progress, CString& strReason);

    // ---- the update scripts (on m_dbOld) ----
    // strFolder: "scripts_tlx" for old ledgers, "scripts_msb" for the restore.
    void ExecScriptFolder(CString strVersion, CString strFolder = u"scripts_tlx");
    void ExecSrciptFile(CString strFilePath);

    // ---- the steps: TRUE done, FALSE after a failure (its message given) ----
    BOOL RecalcOldStockCost(CppSQLite3DB& db);
    BOOL ImportStoreInfo(CppSQLite3DB& db);
    BOOL ImportBillCodes(CppSQLite3DB& db, CStringArray& arrSql);
    BOOL ImportSettings(CppSQLite3DB& db, CStringArray& arrSql);
    BOOL ImportOnlineAccount(CppSQLite3DB& db, CStringArray& arrSql);
    void MarkOldDataRestored();
    // master data
    BOOL ImportUnits(CppSQLite3DB& db, CStringArray& arrSql);
    BOOL ImportCategories(CppSQLite3DB& db, CStringArray& arrSql);
    BOOL ImportProjects(CppSQLite3DB& db, CStringArray& arrSql);
    BOOL ImportProducts(CppSQLite3DB& db, CStringArray& arrSql);
    BOOL ImportContactGroups(CppSQLite3DB& db, CStringArray& arrSql);
    BOOL ImportCompanies(CppSQLite3DB& db, CStringArray& arrSql);
    BOOL ImportAccounts(CppSQLite3DB& db, CStringArray& arrSql);
    // bills
    BOOL ImportSaleOrders(CppSQLite3DB& db, CStringArray& arrSql);
    BOOL ImportSaleBills(CppSQLite3DB& db, CStringArray& arrSql);
    BOOL ImportPurBills(CppSQLite3DB& db, CStringArray& arrSql);
    // stock and money
    BOOL ImportStockFlow(CppSQLite3DB& db, CStringArray& arrSql);
    // nKind 1 receipts, 2 payments
    BOOL ImportReceiptsPayments(CppSQLite3DB& db, int nKind, CStringArray& arrSql);
    BOOL ImportIncomeExpense(CppSQLite3DB& db, CStringArray& arrSql);
    BOOL ImportFundTransfers(CppSQLite3DB& db, CStringArray& arrSql);
    // prices, members, operators, pictures, memos
    BOOL ImportCustomerPrices(CppSQLite3DB& db, CStringArray& arrSql);
    BOOL ImportVipLevels(CppSQLite3DB& db, CStringArray& arrSql);
    BOOL ImportVipMembers(CppSQLite3DB& db, CStringArray& arrSql);
    BOOL ImportUsers(CppSQLite3DB& db, CStringArray& arrSql);
    BOOL ImportPictures(CppSQLite3DB& db, CStringArray& arrSql);
    BOOL ImportNotes(CppSQLite3DB& db, CStringArray& arrSql);

    // ---- shared operations of the steps ----
    static CString LowerCaseLetters(CString strText);
    static CString StripInvalidChars(CString strText);
    // A step's failure text: kept for the run's message while a run is on,
    // else shown (icon 96, one button).
    void StepMessage(const CString& strText);

    // ---- what the steps share ----
    CppSQLite3DB m_dbOld;
    // The at-once target: the cleared copy the run converts into. Set by the run
    // (tests set it themselves); a step that needs it fails while it is null.
    CConversionStore* m_pStore = nullptr;
    // Partner id → its sync guid: the partner step fills it, the member step reads it.
    std::map<int, CString> m_mapCompanySyncGuid;
    CVantorWTS m_wts;
    // The places and formats the steps write numbers with: the main window's at
    // construction; the settings step sets them (and the main window's).
    int m_nPriceDecimals = 2;
    int m_nCountDecimals = 2;
    CString m_strPriceFormat = u"%.02f";
    CString m_strCountFormat = u"%.02f";
    CString m_strMoneyFormat = u"%.02f";
    // The operators the operator step wrote ("usr" joined with ","), written to
    // "UserInfo.ini" by the run once the copy has been taken over.
    CString m_strConvertedUserNames;
    BOOL m_bHasConvertedUsers = FALSE;

    // ---- the page ----
    // The worker touches the page only through this sent message (a
    // CTakeOverWorker step and its value), so the window calls run on the
    // page's thread, also while StopImport waits for the worker.
    static constexpr UINT WM_IMPORT_UI = WM_USER + 345;
    // The main window's command that restarts the program.
    static constexpr UINT kRestartCommand = 1033;
    // Answers 1 after a completed import (the program then restarts), 0 after
    // every refusal or failure.
    static UINT ImportThread(LPVOID pParam);
    // Closing the page mid-import: the run stops at its next step; waits for the worker.
    void StopImport() { m_import.Stop(); }
    BOOL IsImporting() const { return m_import.IsRunning(); }

    CProgressCtrl m_progress;
    CMyStatic m_stcProgress;
    CSkinBtn m_btnHint;
    CSkinBtn m_btnImport;
    CSkinEdit m_editPath;
    CSkinBtn m_btnBrowse;
    CPictureEx m_picLoading;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;

    afx_msg void OnStartImport();
    afx_msg void OnBrowseFile();
    afx_msg void OnPaint();
    afx_msg LRESULT OnImportUi(WPARAM wParam, LPARAM lParam) { return m_import.OnUi(wParam, lParam); }
    DECLARE_MESSAGE_MAP()

private:
    CSkinImage* m_pImgTitle = nullptr;
    CSkinImage* m_pImgBack = nullptr;
    CFont m_fontTitle;
    // Set while a run is on: the steps' failure texts go here.
    CString* m_pStepMessage = nullptr;
    // The import worker and its steps on this page's controls.
    CTakeOverWorker m_import;

    // The import worker's texts and its steps on this page's controls.
    CTakeOverWorker::Page ImportPage();
    // The worker's body (ImportThread).
    UINT RunImport();
};
