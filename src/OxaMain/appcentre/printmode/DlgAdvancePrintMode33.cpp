/*
 * Follows one order through its review by way of the shared record m_pOrder. While the order is
 * live, a timer asks the frame for a refresh; DrawPage then paints whatever status the record
 * holds and calls ApplyButtonRules, so the stop button changes along with the text. OnStopRequest
 * closes an order in state 1 or 2 at the server before the local save, and gives one in another
 * state up locally. Both paths end in ClosedOrder, which empties the record and sends the frame to
 * the intro.
 */
#include "appcentre/printmode/DlgAdvancePrintMode33.h"

#include "appcentre/printmode/PrintModeRules.h"
#include "framework/PageTemplate.h"
#include "host/TextRequests.h"
#include "print/PrinterDemoOrder.h"

#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>

#include <platform/Process.h>
#include <platform/Sync.h>
#include <platform/mfc/DialogTemplate.h>

namespace {

using D = CDlgAdvancePrintMode33;

constexpr COLORREF kText = RGB(67, 67, 67);

platform::DialogTemplate ReviewTemplate()
{
    return printmode::PageTemplate(
        230, {
                 {D::IDC_QQ, u"BUTTON", u"", pagetemplate::kButton, 0, 40, 145, 76, 16},
                 {D::IDC_HISTORY, u"BUTTON", u"历史模板", pagetemplate::kButton, 0, 123, 145, 46, 16},
                 {D::IDC_STOP, u"BUTTON", u"终止申请", pagetemplate::kButton, 0, 300, 145, 60, 16},
             });
}

// Being a namespace-scope object, it registers the template under the dialog id during static
// initialisation, ahead of the first page built at run time.
const platform::DialogTemplateRegistrar g_reviewTemplate(CDlgAdvancePrintMode33::IDD, ReviewTemplate());

// The result is trimmed because it goes straight into the chat link and the message text, where
// stray blanks would be carried along.
CString Setting(const char16_t* key)
{
    CString strValue = host::ReadSystemSetting(u"OnlineServices", key, u"", 256);
    strValue.Trim();
    return strValue;
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgAdvancePrintMode33, printmode::CPrintModePage)
    ON_BN_CLICKED(CDlgAdvancePrintMode33::IDC_QQ, &CDlgAdvancePrintMode33::OnQQService)
    ON_BN_CLICKED(CDlgAdvancePrintMode33::IDC_HISTORY, &CDlgAdvancePrintMode33::OnHistory)
    ON_BN_CLICKED(CDlgAdvancePrintMode33::IDC_STOP, &CDlgAdvancePrintMode33::OnStopRequest)
    ON_WM_TIMER()
    ON_WM_SHOWWINDOW()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgAdvancePrintMode33::CDlgAdvancePrintMode33(CWnd* pParent) : CPrintModePage(IDD, pParent)
{
    printmode::MakeFont(m_fontCaption, 15, FW_BOLD);
    printmode::MakeFont(m_fontNote, 12, FW_NORMAL);
}

void CDlgAdvancePrintMode33::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_QQ, m_btnQq);
    DDX_Control(pDX, IDC_HISTORY, m_btnHistory);
    DDX_Control(pDX, IDC_STOP, m_btnStop);
}

BOOL CDlgAdvancePrintMode33::OnInitDialog()
{
    // The base call runs DoDataExchange, which binds the button members, so the skinning and the
    // button rules have to come after it.
    CDialog::OnInitDialog();
    TakeOrder();
    printmode::SkinAdvanceButton(m_btnQq, u"btn_qq");
    printmode::SkinItemButtons({&m_btnHistory, &m_btnStop});
    ApplyButtonRules();
    SetTimer(kRefreshTimer, kRefreshTimerMs, nullptr);
    return TRUE;
}

// Runs on every paint, so it touches the button only when the caption or the enabled state really
// differs; setting them each time would make the button redraw needlessly. It only moves the
// button towards the rejected or the disabled look. The way back is in OnShowWindow.
void CDlgAdvancePrintMode33::ApplyButtonRules()
{
    if (m_pOrder == nullptr || m_btnStop.GetSafeHwnd() == nullptr)
        return;
    if (m_pOrder->Status == -1) {
        CString strCaption;
        m_btnStop.GetWindowText(strCaption);
        if (strCaption != u"重新申请")
            m_btnStop.SetWindowText(u"重新申请");
    }
    if (m_pOrder->Status == 3 && m_btnStop.IsWindowEnabled())
        m_btnStop.EnableWindow(FALSE);
}

void CDlgAdvancePrintMode33::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kRefreshTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    // A rejected order is not asked about any more, nor is a record that was reset.
    if (m_pOrder == nullptr || m_pOrder->Status == -1 || m_pOrder->OrderCode.IsEmpty()) {
        // Once stopped here, the timer is set again only by OnShowWindow, when the page appears
        // with a live order.
        KillTimer(kRefreshTimer);
        return;
    }
    AskFrame(printmode::kRefreshRequest);
}

// A page shown again for a new order follows that order (its timer stopped with the last one).
void CDlgAdvancePrintMode33::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    // Setting a timer with an id already in use on this window replaces the old one, so repeated
    // shows never stack timers; they just start the minute afresh.
    if (bShow && m_pOrder != nullptr && m_pOrder->Status != -1 && !m_pOrder->OrderCode.IsEmpty())
        SetTimer(kRefreshTimer, kRefreshTimerMs, nullptr);
    if (!bShow || m_pOrder == nullptr)
        return;
    // A new order on the page kept from the last one starts with the button as made.
    if (m_pOrder->Status == 1 || m_pOrder->Status == 2) {
        // Must run before ApplyButtonRules, which never restores the first caption. For example,
        // an order rejected with -1 leaves "重新申请" on the button, and the next order, shown in
        // state 1, gets "终止申请" back here.
        m_btnStop.SetWindowText(u"终止申请");
        m_btnStop.EnableWindow(TRUE);
    }
    ApplyButtonRules();
}

void CDlgAdvancePrintMode33::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || m_btnStop.GetSafeHwnd() == nullptr)
        return;
    // Centres a 530 pixel wide panel; DrawPage computes the same origin, so change both together
    // or the buttons leave the painted panel. With cx = 730, c is 100 and the stop button spans
    // 524 to 614. Below 530, c turns negative and the left edge is cut off.
    const int c = (cx - 530) / 2;
    m_btnQq.MoveWindow(CRect(c + 30, 235, c + 144, 261), TRUE);
    m_btnHistory.MoveWindow(CRect(c + 154, 235, c + 224, 261), TRUE);
    m_btnStop.MoveWindow(CRect(c + 424, 235, c + 514, 261), TRUE);
}

void CDlgAdvancePrintMode33::DrawPage(CDC& dc, const CRect& client)
{
    const int c = (client.Width() - 530) / 2;
    if (CSkinImage* pPanel = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\advance\\pay_bk.bmp");
        pPanel != nullptr && pPanel->GetWidth() > 0)
        pPanel->Draw9grid(dc.GetSafeHdc(), CRect(c, 60, c + 530, 280), CRect(4, 4, 4, 4));
    if (m_pOrder != nullptr) {
        dc.SetBkMode(TRANSPARENT);
        CFont* pOld = dc.SelectObject(&m_fontCaption);
        dc.SetTextColor(kText);
        CString strOrder;
        strOrder.Format(u"订单号:%s", m_pOrder->OrderCode.GetString());
        CRect order(c + 30, 90, c + 280, 110);
        dc.DrawText(strOrder, &order, DT_SINGLELINE);
        dc.SelectObject(&m_fontNote);
        CRect label(c + 30, 120, c + 500, 140);
        dc.DrawText(CString(u"订单状态："), &label, DT_SINGLELINE);
        dc.SetTextColor(RGB(200, 0, 0));
        CRect state(c + 90, 120, c + 500, 140);
        dc.DrawText(printmode::StateText(m_pOrder->Status), &state, DT_SINGLELINE);
        dc.SetTextColor(kText);
        CRect process(c + 30, 140, c + 200, 160);
        dc.DrawText(CString(u"处理信息："), &process, DT_SINGLELINE);
        CRect info(c + 90, 140, c + 500, 180);
        dc.DrawText(printmode::ProcessText(m_pOrder->Status, m_pOrder->AuditRemark), &info, DT_WORDBREAK);
        // State 2 is the approved order waiting for payment, the only state in which the amount is
        // painted.
        if (m_pOrder->Status == 2) {
            dc.SelectObject(&m_fontCaption);
            dc.SetTextColor(RGB(96, 141, 196));
            CString strAmount;
            strAmount.Format(u"合计：%d元", m_pOrder->Amount);
            CRect amount(c + 410, 195, c + 529, 215);
            dc.DrawText(strAmount, &amount, DT_SINGLELINE);
        }
        // The old font goes back into the DC so that no member font stays selected in it after
        // painting.
        dc.SelectObject(pOld);
    }
    // OnTimer only sends a request and gets no status back, so painting is where a changed status
    // reaches the button.
    ApplyButtonRules();
}

void CDlgAdvancePrintMode33::OnQQService()
{
    CString strLink;
    strLink.Format(u"tencent://message/?uin=%s&Site=%s&Menu=yes", Setting(u"PrintServiceQq").GetString(),
                   Setting(u"PrintServiceSite").GetString());
    // ShellExecute reports success with a value above 32; anything lower leads to the message with
    // the number to add by hand.
    if (OpenChat(strLink) > 32)
        return;
    Sleep(500);
    printmode::Inform(u"自动添加QQ好友失败，请确认是否安装了QQ；请手动添加。\r\n青禾簿企业QQ：" +
                      Setting(u"PrintServiceEnterpriseQq"));
}

INT_PTR CDlgAdvancePrintMode33::OpenChat(const CString& strLink)
{
    return reinterpret_cast<INT_PTR>(ShellExecute(GetSafeHwnd(), u"open", strLink, nullptr, nullptr, SW_SHOWNORMAL));
}

void CDlgAdvancePrintMode33::OnHistory()
{
    AskFrame(printmode::kHistory);
}

// Expects a non-null m_pOrder, which OnStopRequest has checked. The account is written after Reset
// so that the blank record carries it, and the frame is asked last so that the intro meets a
// finished record.
void CDlgAdvancePrintMode33::ClosedOrder()
{
    m_pOrder->Reset();
    m_pOrder->UserID = printmode::CloudAccount();
    AskFrame(printmode::kIntro);
}

// Maps the current state to the closing one: 1 under review becomes -2, 2 approved becomes -3. Any
// other state leaves the question empty, which selects the local branch with -4, without a prompt
// or a server call.
void CDlgAdvancePrintMode33::OnStopRequest()
{
    if (m_pOrder == nullptr)
        return;
    CString strQuestion;
    int nNewState = 0;
    if (m_pOrder->Status == 1) {
        strQuestion =
            u"工作人员正在审阅您的打印模版定制服务，以便确认能否满足您的。\r\n关闭后该申请将不再处理，您确认不需要吗？";
        nNewState = -2;
    } else if (m_pOrder->Status == 2) {
        strQuestion = u"您申请的打印模版定制服务已经审核通过，并在付款后尽快完成制作。\r\n关闭后该申请将不再处理，您确"
                      u"认不需要吗？";
        nNewState = -3;
    }
    if (strQuestion.IsEmpty()) {
        // After a rejection: given up locally, a new request from the intro.
        m_pOrder->Status = -4;
        if (m_pOrder->SaveStatus())
            ClosedOrder();
        return;
    }
    if (!printmode::Ask(strQuestion))
        return;
    m_pOrder->Status = nNewState;
    if (!m_pOrder->SetRemoteStatus(nNewState)) {
        printmode::Inform(u"关闭失败，请重试！");
        return;
    }
    // Reached only after the server accepted the new state; the record is emptied only if the
    // local save succeeds too.
    if (m_pOrder->SaveStatus()) {
        printmode::Inform(u"您定制的打印模版服务已经关闭，谢谢使用！");
        ClosedOrder();
    }
}

void CDlgAdvancePrintMode33::OnDestroy()
{
    KillTimer(kRefreshTimer);
    CDialog::OnDestroy();
}
