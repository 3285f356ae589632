/*
 * Presents the service's offer and starts an order from it. OnInitDialog takes the record shared
 * with the frame; OnStart puts the account and a fresh order number into it before it asks the
 * frame for the form, so the form finds both in place. The history button only asks the frame for
 * another page, while the examples open through OpenAddress.
 */
#include "appcentre/printmode/DlgAdvancePrintMode11.h"

#include "appcentre/printmode/PrintModeRules.h"
#include "framework/PageTemplate.h"
#include "host/MainHost.h"
#include "print/PrintParentDlg.h"
#include "print/PrinterDemoOrder.h"

#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>

#include <platform/SuperLog.h>
#include <platform/mfc/DialogTemplate.h>

namespace {

using D = CDlgAdvancePrintMode11;

// The positions here last only until OnSize sets its own in pixels. The note control lacks
// WS_VISIBLE and stays hidden; DrawPage paints the note picture instead.
platform::DialogTemplate IntroTemplate()
{
    return printmode::PageTemplate(
        280, {
                 {D::IDC_START, u"BUTTON", u"", pagetemplate::kButton, 0, 142, 141, 135, 46},
                 {D::IDC_EXAMPLES, u"BUTTON", u"我想看看设计好的案例", pagetemplate::kButton, 0, 142, 194, 135, 15},
                 {D::IDC_NOTE, u"STATIC", u"", WS_CHILD, 0, 10, 10, 40, 10},
                 {D::IDC_HISTORY, u"BUTTON", u"历史订单模板", pagetemplate::kButton, 0, 13, 240, 53, 15},
             });
}

const platform::DialogTemplateRegistrar g_introTemplate(CDlgAdvancePrintMode11::IDD, IntroTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CDlgAdvancePrintMode11, printmode::CPrintModePage)
    ON_BN_CLICKED(CDlgAdvancePrintMode11::IDC_START, &CDlgAdvancePrintMode11::OnStart)
    ON_BN_CLICKED(CDlgAdvancePrintMode11::IDC_EXAMPLES, &CDlgAdvancePrintMode11::OnShowExamples)
    ON_BN_CLICKED(CDlgAdvancePrintMode11::IDC_HISTORY, &CDlgAdvancePrintMode11::OnHistory)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CDlgAdvancePrintMode11::CDlgAdvancePrintMode11(CWnd* pParent) : CPrintModePage(IDD, pParent) {}

void CDlgAdvancePrintMode11::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_START, m_btnStart);
    DDX_Control(pDX, IDC_EXAMPLES, m_btnExamples);
    DDX_Control(pDX, IDC_HISTORY, m_btnHistory);
}

BOOL CDlgAdvancePrintMode11::OnInitDialog()
{
    CDialog::OnInitDialog();
    TakeOrder();
    m_btnStart.SetWindowText(u"");
    printmode::SkinAdvanceButton(m_btnStart, u"btn_begin");
    for (CSkinBtn* pLink : {&m_btnExamples, &m_btnHistory}) {
        pLink->SetColor(RGB(55, 127, 199), RGB(0, 160, 235));
        pLink->SetFontType(400, 1);
    }
    return TRUE;
}

void CDlgAdvancePrintMode11::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the dialog is being created, before DoDataExchange has bound the
    // buttons.
    if (m_btnStart.GetSafeHwnd() == nullptr)
        return;
    // The start button is 203 wide and centred: with cx at 600, left is 300 - 101 = 199 and the
    // right edge 402.
    const int left = cx / 2 - 203 / 2;
    m_btnStart.MoveWindow(CRect(left, 230, left + 203, 305), TRUE);
    m_btnExamples.MoveWindow(CRect(left, 315, left + 203, 340), TRUE);
    m_btnHistory.MoveWindow(CRect(20, cy - 50, 100, cy - 25), TRUE);
}

void CDlgAdvancePrintMode11::DrawPage(CDC& dc, const CRect& client)
{
    CSkinImage* pNote = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\advance\\item_note.PNG");
    if (pNote != nullptr && pNote->GetWidth() > 0)
        pNote->Draw(dc.GetSafeHdc(), (client.Width() - pNote->GetWidth()) / 2, 60);
    // The price needs the main window's bold font, so without that window only the picture is
    // drawn.
    if (g_pMainDlg == nullptr)
        return;
    // Centres a block 530 wide that the price closes on its right: in a client area 700 wide, c is
    // 85 and the price lies from 535 to 615.
    const int c = (client.Width() - 530) / 2;
    CFont* pOld = dc.SelectObject(&g_pMainDlg->m_fontBold);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(235, 97, 0));
    CRect price(c + 450, 63, c + 530, 129);
    dc.DrawText(CString(u"198 元起"), &price, DT_SINGLELINE | DT_VCENTER);
    dc.SelectObject(pOld);
}

void CDlgAdvancePrintMode11::OnStart()
{
    if (m_pOrder == nullptr || !printmode::EnsureCloudAccount())
        return;
    m_pOrder->UserID = printmode::CloudAccount();
    // Asks for a new number even if the record already has one, unlike the frame's ShowStep, which
    // then keeps the number made here.
    const CString strCode = m_pOrder->CreateOrderNumber();
    if (strCode.IsEmpty() || strCode == u"Offline" || strCode == u"Error") {
        // Leaves no code behind after a failure, since an empty code is how the frame knows that a
        // number is still needed.
        m_pOrder->OrderCode.Empty();
        printmode::Inform(u"无法连接到服务器，请确认网络是否畅通！");
        return;
    }
    AskFrame(printmode::kForm);
}

void CDlgAdvancePrintMode11::OnShowExamples()
{
    const CString strUrl = CPrintParentDlg::CasesAddress();
    if (strUrl.IsEmpty()) {
        CSuperLog::WriteLog(u"The examples link opens nothing: no forum address is set", enLogWarning);
        return;
    }
    OpenAddress(strUrl);
}

void CDlgAdvancePrintMode11::OpenAddress(const CString& strUrl)
{
    CVantorWTS().OpenUrl(strUrl);
}

void CDlgAdvancePrintMode11::OnHistory()
{
    AskFrame(printmode::kHistory);
}
