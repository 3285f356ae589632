// CDlgMsgTemp: the submission, the list, the follow-up of the orders under
// review and deleting a template.
#include "sms/DlgMsgTemp.h"

#include "appcentre/BroadCastOrder.h"
#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "cloud/UserRegDlg.h"
#include "framework/Utils.h"
#include "host/CloudEngine.h"
#include "host/MainHost.h"
#include "print/PrinterDemoOrder.h"
#include "sms/SmsBalance.h"
#include "sms/TemplateReviews.h"

#include <Widgetry/MessageBox.h>
#include <platform/kits/Grid.h>

namespace {

using smstemp::TemplateOrder;

// These numbers must match the order of the headers in InitOrderGrid and of the shares in
// LayoutControls.
constexpr int kColCode = 1;
constexpr int kColTitle = 2;
constexpr int kColContent = 3;
constexpr int kColResult = 4;
constexpr int kColButton = 6;
constexpr int kColStatus = 8;
constexpr UINT kTwoMinutes = 120000;

// Empty both without a main window and without a signed-in account, so callers need one test only.
CString Account()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_strCloudAccount : CString();
}

// Runs on the list worker and touches no control. No host and a failed request both leave
// bAnswered false; an answer that was read only in part has bAnswered true and bComplete false.
CDlgMsgTemp::ListResult ListOrders(CMainHost* pHost, const CString& strAccount, const CString& strToken)
{
    CDlgMsgTemp::ListResult result;
    if (pHost == nullptr)
        return result;
    Json::Value reply;
    if (!host::RequestTemplateOrders(*pHost, strAccount, strToken, reply))
        return result;
    result.bAnswered = true;
    result.bComplete = smstemp::ReadTemplateOrders(reply, result.orders);
    return result;
}

} // namespace

BOOL CDlgMsgTemp::SignIn()
{
    CUserRegDlg dialog(this);
    dialog.m_nStartPage = 0;
    dialog.DoModal();
    // The dialog's own success is not enough: the main window must also hold an account now, since
    // the requests are built from it.
    return dialog.m_bSucceeded && !Account().IsEmpty();
}

void CDlgMsgTemp::OpenReminderSettings()
{
    if (g_pMainDlg != nullptr)
        g_pMainDlg->OpenPageByTitle(u"短信提醒设置");
}

void CDlgMsgTemp::OnChangeContent()
{
    m_btnNote.SetWindowText(u"");
}

void CDlgMsgTemp::OnSubmit()
{
    if (m_bSubmitting)
        return;
    CString title;
    CString content;
    m_editTitle.GetWindowText(title);
    m_editContent.GetWindowText(content);
    int focus = 0;
    // The texts are checked before the sign-in, so a title or content that would be refused does
    // not open the account dialog. The call also sets focus to the box that needs correcting.
    const CString refusal = smstemp::SubmitRefusal(title, content, focus);
    if (!refusal.IsEmpty()) {
        ShowMessageBox(u"", refusal, 96, 0, this);
        (focus == smstemp::kFocusTitle ? m_editTitle : m_editContent).SetFocus();
        return;
    }
    if (Account().IsEmpty() && !SignIn())
        return;
    CMainHost* pHost = g_pMainDlg;
    if (pHost == nullptr)
        return;
    // The flag and the disabled button hold off a second submission until OnSubmitDone gives both
    // back, whatever the outcome.
    m_bSubmitting = true;
    m_btnSubmit.EnableWindow(FALSE);
    // Copied after a possible sign-in and on the page's thread, so the worker uses one fixed
    // account and token throughout.
    const CString account = pHost->m_strCloudAccount;
    const CString token = pHost->m_strCloudToken;
    m_submitWorker.Start(GetSafeHwnd(), WM_SUBMIT_DONE, [pHost, account, token, title, content] {
        SubmitResult result;
        result.nRemaining = QuerySmsBalanceCount(account);
        // With no messages left, neither an order number nor a request is made.
        if (result.nRemaining < 1) {
            result.outcome = Submitted::ZeroBalance;
            return result;
        }
        CBroadCastOrder order;
        // The number is fetched before the request, so that a template the engine accepts has one
        // for its local order.
        if (!order.CreateOrderNumber(true)) {
            result.outcome = Submitted::NoOrderNumber;
            return result;
        }
        Json::Value reply;
        const CString request = host::CloudEngineRequest(
            59, 1, {{"mvusr", account}, {"mvtoken", token}, {"title", title}, {"content", content}});
        // A failed exchange and an answer that reports no success end alike as Refused, and no
        // local order is written.
        if (pHost->PostEngineRequest(host::CloudEngineAddress(), request, reply) != 0
            || !smstemp::EngineSucceeded(reply)) {
            result.outcome = Submitted::Refused;
            result.strMessage = JsonText(JsonMember(reply, "msg"));
            return result;
        }
        order.Title = title;
        order.Content = content;
        // Status 1 is the value OnGridButtonClick takes for an order that still has to be
        // cancelled remotely.
        order.Status = 1;
        order.SaveLocalOrder(u"3");
        result.outcome = Submitted::Done;
        return result;
    });
}

LRESULT CDlgMsgTemp::OnSubmitDone(WPARAM, LPARAM)
{
    const SubmitResult result = m_submitWorker.Take();
    // Given back before the boxes below, which keep this handler waiting until they are closed.
    m_bSubmitting = false;
    m_btnSubmit.EnableWindow(TRUE);
    m_nRemaining = result.nRemaining;
    switch (result.outcome) {
    case Submitted::ZeroBalance:
        ShowMessageBox(u"", smstemp::kZeroBalance, 96, 0, this);
        OpenReminderSettings();
        break;
    case Submitted::NoOrderNumber:
        ShowMessageBox(u"", smstemp::kNoOrderNumber, 96, 0, this);
        break;
    case Submitted::Refused:
        ShowMessageBox(u"", result.strMessage, 96, 0, this);
        break;
    case Submitted::Done:
        ShowMessageBox(u"", smstemp::kSubmitted, 96, 0, this);
        LoadOrderList();
        // The boxes are emptied only after success; the other outcomes leave the text for another
        // try.
        m_editContent.SetWindowText(u"");
        m_editTitle.SetWindowText(u"");
        m_btnNote.SetWindowText(u"");
        m_btnNote.Invalidate();
        break;
    }
    return 0;
}

void CDlgMsgTemp::LoadOrderList()
{
    StartListLoad(nullptr);
}

// Starts the worker that lists the orders. A given before runs on that worker ahead of the
// request, so the list is asked for only after it has finished; it must not touch controls.
void CDlgMsgTemp::StartListLoad(std::function<void()> before)
{
    CMainHost* pHost = g_pMainDlg;
    const CString account = pHost != nullptr ? pHost->m_strCloudAccount : CString();
    const CString token = pHost != nullptr ? pHost->m_strCloudToken : CString();
    m_bListing = true;
    m_listWorker.Start(GetSafeHwnd(), WM_LIST_DONE, [pHost, account, token, before = std::move(before)] {
        if (before)
            before();
        return ListOrders(pHost, account, token);
    });
}

LRESULT CDlgMsgTemp::OnListDone(WPARAM, LPARAM)
{
    // A second load started before this one's message: its own message follows.
    if (!m_bListing)
        return 0;
    const ListResult result = m_listWorker.Take();
    m_bListing = false;
    // Cleared even when no answer came: the page then shows an empty grid and follows no orders,
    // rather than keeping old ones.
    ClearGrid();
    m_strPending.Empty();
    if (!result.bAnswered)
        return 0;
    FillGrid(result.orders);
    // These codes decide whether OnTimer starts a check. A list read only in part still fills the
    // grid and this text, but sets no two-minute timer.
    m_strPending = smstemp::PendingCodes(result.orders);
    // The first check after opening comes from the page's own 1 s timer.
    if (result.bComplete && !m_strPending.IsEmpty() && m_bFirstCheckDone)
        SetTimer(kReviewTimer, kTwoMinutes, nullptr);
    return 0;
}

void CDlgMsgTemp::ClearGrid()
{
    if (m_hGrid == nullptr)
        return;
    SSClearDataRange(m_hGrid, 1, 1, SS_ALL, SS_ALL);
    SS_CELLTYPE plain;
    SSSetTypeStaticText(m_hGrid, &plain, 0);
    // The button cells become plain text again, so a shorter new list leaves no delete button on
    // rows it does not reach.
    SSSetCellTypeRange(m_hGrid, kColButton, 1, kColButton, SS_ALL, &plain);
}

// Writes only as many rows as there are orders and relies on ClearGrid having emptied the rest.
void CDlgMsgTemp::FillGrid(const std::vector<TemplateOrder>& orders)
{
    if (m_hGrid == nullptr)
        return;
    SS_CELLTYPE button;
    SSSetTypeButton(m_hGrid, &button, SSB_PUSH, u"删除", RGB(255, 255, 255), RGB(128, 128, 128),
                    RGB(128, 128, 128), RGB(255, 255, 255), RGB(0, 0, 0));
    long row = 1;
    for (const TemplateOrder& order : orders) {
        SSSetData(m_hGrid, kColCode, row, order.strCode);
        SSSetData(m_hGrid, kColTitle, row, order.strTitle);
        SSSetData(m_hGrid, kColContent, row, smstemp::ContentCell(order));
        SSSetData(m_hGrid, kColResult, row, smstemp::StatusText(order.nStatus));
        SSSetCellType(m_hGrid, kColButton, row, &button);
        CString status;
        status.Format(u"%d", order.nStatus);
        // Kept as a plain number beside the readable text in column 4, so that the delete handler
        // can compare it with "1".
        SSSetData(m_hGrid, kColStatus, row, status);
        ++row;
        // Grows before the rows run out: with 5 rows, the fourth order moves row to 5, the grid
        // gets 7, and rows 5 to 7 get their height.
        if (row >= SSGetMaxRows(m_hGrid)) {
            SSSetMaxRows(m_hGrid, row + 2);
            for (long r = row; r <= row + 2; ++r)
                SSSetRowHeightInPixels(m_hGrid, r, 25);
        }
    }
}

void CDlgMsgTemp::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kReviewTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    // Each tick is single: the timer runs again only when OnListDone sets it.
    KillTimer(kReviewTimer);
    // Set even when nothing is pending, since OnListDone starts its two-minute timer only after
    // this first tick.
    m_bFirstCheckDone = true;
    if (m_strPending.IsEmpty() || m_bReviewing || g_pMainDlg == nullptr)
        return;
    if (Account().IsEmpty() && !SignIn())
        return;
    CMainHost* pHost = g_pMainDlg;
    m_bReviewing = true;
    m_reviewWorker.Start(GetSafeHwnd(), WM_REVIEW_DONE, [pHost] { return sms::RefreshTemplateReviews(*pHost); }, 0);
}

LRESULT CDlgMsgTemp::OnReviewDone(WPARAM, LPARAM)
{
    const int changed = m_reviewWorker.Take();
    // Cleared before the reload. OnListDone then sets the timer again if orders are still pending,
    // which closes the circle of check, reload and wait.
    m_bReviewing = false;
    // Only a decided order changes the list; otherwise the page waits for the next load.
    if (changed > 0)
        LoadOrderList();
    return 0;
}

BOOL CDlgMsgTemp::DeleteTemplate(CString strTitle)
{
    const CStringArray statements = smstemp::DeleteStatements(strTitle);
    // Without statements nothing is run, and the caller sees the same FALSE as for a failed write
    // or an exception.
    if (statements.GetSize() == 0)
        return FALSE;
    try {
        CMVGetJsonData data;
        Json::Value reply;
        return data.ExecSqls(CString(), reply, static_cast<int>(statements.GetSize()), statements);
    } catch (...) {
    }
    return FALSE;
}

// Called on the list worker through StartListLoad, so an override must not touch the page's
// controls.
void CDlgMsgTemp::CancelRemoteOrder(const CString& strCode)
{
    CPrinterDemoOrder order;
    order.OrderCode = strCode;
    order.Status = -1;
    order.SetRemoteStatus(-1);
}

LRESULT CDlgMsgTemp::OnGridButtonClick(WPARAM wParam, LPARAM lParam)
{
    if (wParam != IDC_GRID || m_hGrid == nullptr)
        return 0;
    long col = 0;
    long row = 0;
    CUtils::GetClickedCell(m_hGrid, lParam, col, row);
    // Only the delete button of a data row counts; row 0 is the header.
    if (col != kColButton || row < 1)
        return 0;
    const CString title = CUtils::GetCellText(m_hGrid, kColTitle, row);
    // A row without a title holds no order to delete.
    if (title.IsEmpty()) {
        SSSetActiveCell(m_hGrid, 0, row);
        return 0;
    }
    if (ShowMessageBox(u"青禾簿", smstemp::kDeleteQuestion, 32, 4, this) != 1) {
        m_editTitle.SetFocus();
        return 0;
    }
    // The local delete comes first: if it fails, the remote order is left alone and the list is
    // not reloaded.
    if (!DeleteTemplate(title)) {
        ShowMessageBox(u"青禾簿", u"短信模板删除失败，请稍后再试！", 16, 0, this);
        m_editTitle.SetFocus();
        return 0;
    }
    // Read here on the page's thread and captured by value, as the worker may not read the grid
    // and OnListDone will clear it.
    const CString code = CUtils::GetCellText(m_hGrid, kColCode, row);
    std::function<void()> cancel;
    // Only an order with status 1 and a code is cancelled remotely; otherwise cancel stays empty
    // and the list is just loaded again. The captured this stays valid because OnDestroy joins the
    // worker.
    if (CUtils::GetCellText(m_hGrid, kColStatus, row) == u"1" && !code.IsEmpty())
        cancel = [this, code] { CancelRemoteOrder(code); };
    StartListLoad(std::move(cancel));
    SSSetActiveCell(m_hGrid, 0, 0);
    m_editTitle.SetFocus();
    return 0;
}
