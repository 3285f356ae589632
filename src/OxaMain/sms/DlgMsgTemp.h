// CDlgMsgTemp: the SMS template orders (dialog 107), a tab page. The owner
// orders a template text for review; the page lists the account's orders from
// the cloud engine, follows the ones under review at the web order API and
// deletes a template with its orders.
//
// Split: DlgMsgTemp.cpp the window, its grid, layout and painting;
// DlgMsgTempOrders.cpp the submission, the list, the follow-up and deleting.
// Every exchange runs on a worker joined before the page goes; the grid and
// the boxes change only on the page's thread.
#pragma once

#include "framework/DialogWorker.h"
#include "sms/TemplateOrderRules.h"

#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinEdit.h>
#include <platform/CString.h>
#include <platform/afxwin.h>

#include <functional>
#include <vector>

class CSkinImage;

class CDlgMsgTemp : public CDialog {
public:
    enum { IDD = 107 };
    static constexpr int IDC_TITLE = 1788;
    static constexpr int IDC_CONTENT = 2297;
    static constexpr int IDC_SUBMIT = 2696;
    static constexpr int IDC_NOTE = 2792;
    static constexpr int IDC_GRID = 1563;
    static constexpr UINT_PTR kReviewTimer = 10;
    static constexpr UINT kGridClick = 1290;
    static constexpr UINT WM_LIST_DONE = 0x0400 + 107;
    static constexpr UINT WM_SUBMIT_DONE = 0x0400 + 108;
    static constexpr UINT WM_REVIEW_DONE = 0x0400 + 109;
    static constexpr int kTitleLimit = 50;
    static constexpr int kContentLimit = 200;

    // How a submission ended.
    enum class Submitted { Done, ZeroBalance, NoOrderNumber, Refused };
    struct SubmitResult {
        Submitted outcome = Submitted::Refused;
        CString strMessage; // the engine's "msg" of a refusal
        int nRemaining = 0;
    };
    struct ListResult {
        bool bAnswered = false;
        bool bComplete = false; // every member of the list read
        std::vector<smstemp::TemplateOrder> orders;
    };

    explicit CDlgMsgTemp(CWnd* pParent = nullptr);
    ~CDlgMsgTemp() override;

    afx_msg void OnSubmit();
    afx_msg void OnChangeContent();
    // Starts a load of the list; the grid fills when it comes.
    void LoadOrderList();
    // Deletes the template and its local orders in one write; FALSE when it failed.
    BOOL DeleteTemplate(CString strTitle);
    void InitOrderGrid();

    // For the tests and the scenario: the orders under review and whether a list load or a follow-up runs.
    const CString& PendingOrders() const { return m_strPending; }
    bool Busy() const { return m_bListing || m_bSubmitting || m_bReviewing; }
    int RemainingMessages() const { return m_nRemaining; }
    HWND GridHandle() const { return m_hGrid; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnGridButtonClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnListDone(WPARAM, LPARAM);
    afx_msg LRESULT OnSubmitDone(WPARAM, LPARAM);
    afx_msg LRESULT OnReviewDone(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    // The online-account dialog on its sign-in page; TRUE with an account afterwards.
    virtual BOOL SignIn();
    // The order's cancellation at the web order API (an order under review deleted).
    virtual void CancelRemoteOrder(const CString& strCode);
    // After the zero-balance box: the SMS reminder settings, where the count shows.
    virtual void OpenReminderSettings();

private:
    void StartListLoad(std::function<void()> before);
    void FillGrid(const std::vector<smstemp::TemplateOrder>& orders);
    void ClearGrid();
    void LayoutControls();

    CSkinEdit m_editTitle;
    CSkinEdit m_editContent;
    CSkinBtn m_btnSubmit;
    CSkinBtn m_btnNote;
    HWND m_hGrid = nullptr;
    CSkinImage* m_pImgStrip = nullptr;
    CSkinImage* m_pImgPanel = nullptr;

    int m_nRemaining = 0;
    CString m_strPending;
    bool m_bFirstCheckDone = false;
    bool m_bListing = false;
    bool m_bListAgain = false;
    bool m_bSubmitting = false;
    bool m_bReviewing = false;
    CDialogWorker<ListResult> m_listWorker;
    CDialogWorker<SubmitResult> m_submitWorker;
    CDialogWorker<int> m_reviewWorker;
};
