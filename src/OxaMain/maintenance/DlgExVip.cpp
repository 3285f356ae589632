/*
 * Shows the outcome of a finished migration in a small modal notice built from a dialog template
 * in memory. The caller hands over the result first; when the window opens, the result and the
 * download address are turned into three lines of text. The text is set once at opening, so a
 * result given later does not reach a notice already on screen.
 */
#include "maintenance/DlgExVip.h"

#include "host/MainHost.h"
#include "host/TextRequests.h"

#include <Widgetry/SkinSubWindow.h>
#include <Widgetry/VantorWTS.h>

namespace {

using D = CDlgExVip;

platform::DialogTemplate ExVipTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    dialog.caption = u"信息提示";
    dialog.cx = 270;
    dialog.cy = 140;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_VISIBLE;
    int y = 26;
    for (int id : D::kLineIds) {
        dialog.items.push_back({id, u"STATIC", u"", SS_LEFT | kShown, 0, 14, y, 242, 10});
        y += 13;
    }
    dialog.items.push_back({IDOK, u"BUTTON", u"确定", BS_OWNERDRAW | WS_TABSTOP | kShown, 0, 110, 114, 50, 15});
    return dialog;
}

const platform::DialogTemplateRegistrar g_exVipTemplate(CDlgExVip::IDD, ExVipTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CDlgExVip, CDialog)
END_MESSAGE_MAP()

CDlgExVip::CDlgExVip(CWnd* pParent) : CDialog(IDD, pParent) {}

CDlgExVip::~CDlgExVip() = default;

void CDlgExVip::SetResult(bool bTransferVip, const CString& strExpiredDate)
{
    m_result.bTransferVip = bTransferVip;
    m_result.strExpiredDate = strExpiredDate;
}

CString CDlgExVip::DownloadAddress()
{
    return host::ReadServiceAddress(u"SisterProductDownloadPage");
}

void CDlgExVip::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Pairs ids and members by index, so kLineIds and m_lines must keep the same length and order.
    for (int i = 0; i < 6; ++i)
        DDX_Control(pDX, kLineIds[i], m_lines[i]);
    DDX_Control(pDX, IDOK, m_btnOk);
}

BOOL CDlgExVip::OnInitDialog()
{
    // Has to come first: it runs DoDataExchange, which attaches the button and lines used below.
    CDialog::OnInitDialog();
    // The frame's close button does nothing: the notice is read and confirmed.
    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 1);
    const CString buttons = CVantorWTS().GetWorkPath(0) + u"\\Skin2\\dialog\\";
    m_btnOk.SetImage(buttons + u"btn_h_normal.bmp", buttons + u"btn_h_on.bmp", buttons + u"btn_h_press.bmp",
                     buttons + u"btn_h_disable.bmp", FALSE);
    // The font stays owned by the main window; without one the lines keep the template's font.
    const bool bFont = g_pMainDlg != nullptr && g_pMainDlg->m_font.GetSafeHandle() != nullptr;
    for (CMyStatic& line : m_lines) {
        if (bFont)
            line.SetFont(&g_pMainDlg->m_font);
        line.SetWindowText(CString());
    }
    const migration::NoticeLines lines = migration::ResultNoticeLines(m_result, DownloadAddress());
    // Only the first three lines get text; the others stay blank from the loop above.
    m_lines[0].SetWindowText(lines.line1);
    m_lines[1].SetWindowText(lines.line2);
    m_lines[2].SetWindowText(lines.line3);
    return TRUE;
}
