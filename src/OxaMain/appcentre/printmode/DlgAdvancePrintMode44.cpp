/*
 * Lets the user install, browse or end a finished order, working throughout on the shared record
 * m_pOrder. The button for a new request depends on use: Layout shows it when IsUse is positive,
 * and the callback passed to the install routine shows it without waiting for the next layout.
 * OnNewRequest reports state 5 to the server, empties the record and returns the frame to the
 * intro.
 */
#include "appcentre/printmode/DlgAdvancePrintMode44.h"

#include "appcentre/printmode/PrintModeRules.h"
#include "appcentre/printmode/TemplateInstall.h"
#include "framework/PageTemplate.h"
#include "host/MainHost.h"
#include "print/PrinterDemoOrder.h"

#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>

#include <platform/mfc/DialogTemplate.h>

namespace {

using D = CDlgAdvancePrintMode44;

// The new-request button is the one entry with its styles spelled out: it lacks WS_VISIBLE, so it
// starts hidden until Layout or the install callback shows it. The positions given here are
// replaced by Layout.
platform::DialogTemplate FinishedTemplate()
{
    return printmode::PageTemplate(
        230,
        {
            {D::IDC_USE, u"BUTTON", u"", pagetemplate::kButton, 0, 142, 135, 135, 46},
            {D::IDC_VIEW, u"BUTTON", u"浏览", pagetemplate::kButton, 0, 68, 80, 50, 15},
            {D::IDC_HISTORY, u"BUTTON", u"历史模板", pagetemplate::kButton, 0, 285, 163, 53, 18},
            {D::IDC_NEW_REQUEST, u"BUTTON", u"申请新的定制", WS_CHILD | WS_TABSTOP | BS_OWNERDRAW, 0, 180, 200, 60, 15},
        });
}

const platform::DialogTemplateRegistrar g_finishedTemplate(CDlgAdvancePrintMode44::IDD, FinishedTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CDlgAdvancePrintMode44, printmode::CPrintModePage)
    ON_BN_CLICKED(CDlgAdvancePrintMode44::IDC_USE, &CDlgAdvancePrintMode44::OnUseTemplates)
    ON_BN_CLICKED(CDlgAdvancePrintMode44::IDC_VIEW, &CDlgAdvancePrintMode44::OnViewFiles)
    ON_BN_CLICKED(CDlgAdvancePrintMode44::IDC_NEW_REQUEST, &CDlgAdvancePrintMode44::OnNewRequest)
    ON_BN_CLICKED(CDlgAdvancePrintMode44::IDC_HISTORY, &CDlgAdvancePrintMode44::OnHistory)
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CDlgAdvancePrintMode44::CDlgAdvancePrintMode44(CWnd* pParent) : CPrintModePage(IDD, pParent) {}

void CDlgAdvancePrintMode44::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_USE, m_btnUse);
    DDX_Control(pDX, IDC_VIEW, m_btnView);
    DDX_Control(pDX, IDC_NEW_REQUEST, m_btnNewRequest);
    DDX_Control(pDX, IDC_HISTORY, m_btnHistory);
}

BOOL CDlgAdvancePrintMode44::OnInitDialog()
{
    CDialog::OnInitDialog();
    TakeOrder();
    printmode::SkinAdvanceButton(m_btnUse, u"btn_use");
    printmode::SkinItemButtons({&m_btnView, &m_btnNewRequest, &m_btnHistory});
    return TRUE;
}

// Places the buttons in pixels around the client centre. With a width of 825, the use button spans
// 311 to 514, the history button follows at 524, and the view button starts at 200.
void CDlgAdvancePrintMode44::Layout()
{
    // WM_SIZE can arrive before DoDataExchange has bound the buttons, and moving them needs their
    // windows.
    if (m_btnUse.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int useLeft = (w - 203) / 2;
    m_btnUse.MoveWindow(CRect(useLeft, 220, useLeft + 203, 295), TRUE);
    const int viewLeft = (w - 425) / 2;
    m_btnView.MoveWindow(CRect(viewLeft, 130, viewLeft + 76, 155), TRUE);
    m_btnHistory.MoveWindow(CRect(useLeft + 203 + 10, 265, useLeft + 203 + 90, 295), TRUE);
    const int newLeft = (w - 90) / 2;
    m_btnNewRequest.MoveWindow(CRect(newLeft, 325, newLeft + 90, 350), TRUE);
    // Visibility is decided anew at each layout, so a record that changed while the page was
    // hidden is honoured when OnShowWindow calls Layout.
    m_btnNewRequest.ShowWindow(m_pOrder != nullptr && m_pOrder->IsUse > 0 ? SW_SHOW : SW_HIDE);
}

void CDlgAdvancePrintMode44::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        Layout();
}

void CDlgAdvancePrintMode44::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    if (bShow)
        Layout();
}

void CDlgAdvancePrintMode44::DrawPage(CDC& dc, const CRect& client)
{
    if (CSkinImage* pNote = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\advance\\item_note44.PNG");
        pNote != nullptr && pNote->GetWidth() > 0)
        pNote->Draw(dc.GetSafeHdc(), (client.Width() - pNote->GetWidth()) / 2, 60);
    // The text font belongs to the main dialog, so without that dialog only the note image is
    // drawn.
    if (m_pOrder == nullptr || g_pMainDlg == nullptr)
        return;
    CFont* pOld = dc.SelectObject(&g_pMainDlg->m_fontText);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(67, 67, 67));
    CRect info(100, 97, client.right - 10, 117);
    dc.DrawText(m_pOrder->AuditInfo, &info, DT_LEFT | DT_TOP);
    dc.SelectObject(pOld);
}

void CDlgAdvancePrintMode44::OnUseTemplates()
{
    if (m_pOrder == nullptr)
        return;
    // The callback holds a bare this pointer, so it must run while this page and its button still
    // exist.
    printmode::InstallOrderTemplates(CVantorWTS().GetWorkPath(0), m_pOrder->OrderCode, m_pOrder->UserID, m_pOrder,
                                     [this] { m_btnNewRequest.ShowWindow(SW_SHOW); });
}

void CDlgAdvancePrintMode44::OnViewFiles()
{
    // The account check comes first because the record's user id is then overwritten with the
    // current account, from which the address is built. An empty address opens nothing.
    if (m_pOrder == nullptr || !printmode::EnsureCloudAccount())
        return;
    m_pOrder->UserID = printmode::CloudAccount();
    const CString strUrl = printmode::FileViewAddress(m_pOrder->OrderCode, m_pOrder->UserID);
    if (!strUrl.IsEmpty())
        OpenAddress(strUrl);
}

void CDlgAdvancePrintMode44::OpenAddress(const CString& strUrl)
{
    CVantorWTS().OpenUrl(strUrl);
}

void CDlgAdvancePrintMode44::OnNewRequest()
{
    if (m_pOrder == nullptr)
        return;
    m_pOrder->Status = 5;
    if (!m_pOrder->SetRemoteStatus(5)) {
        printmode::Inform(u"订单关闭失败，请重试！");
        return;
    }
    // Comes after the server has accepted state 5, since a refusal returns above with the order
    // still in the record. The account is filled in after Reset, and the frame is asked last, so
    // the intro starts from a blank record that already has its user.
    m_pOrder->Reset();
    m_pOrder->UserID = printmode::CloudAccount();
    AskFrame(printmode::kIntro);
}

void CDlgAdvancePrintMode44::OnHistory()
{
    AskFrame(printmode::kHistory);
}
