/*
 * Shows the fixed migration text and turns the user's answer into DoModal's result. IDOK needs no
 * handler here, because CDialog itself ends the window on that id; the cancel button has its own
 * id and goes through OnCancelButton. No answer is stored in the dialog, so the caller has to read
 * the return value.
 */
#include "maintenance/DlgTips.h"

#include "host/MainHost.h"
#include "maintenance/MigrationRules.h"

#include <Widgetry/SkinSubWindow.h>
#include <Widgetry/VantorWTS.h>

namespace {

using D = CDlgTips;

platform::DialogTemplate TipsTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    dialog.caption = u"迁移提示";
    dialog.cx = 260;
    dialog.cy = 150;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_VISIBLE;
    dialog.items = {
        {D::IDC_TEXT, u"STATIC", u"", SS_LEFT | kShown, 0, 14, 26, 232, 90},
        {IDOK, u"BUTTON", u"立即迁移", BS_OWNERDRAW | WS_TABSTOP | kShown, 0, 124, 126, 56, 15},
        {D::IDC_CANCEL_BUTTON, u"BUTTON", u"取消", BS_OWNERDRAW | WS_TABSTOP | kShown, 0, 190, 126, 56, 15},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_tipsTemplate(CDlgTips::IDD, TipsTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CDlgTips, CDialog)
    ON_BN_CLICKED(CDlgTips::IDC_CANCEL_BUTTON, &CDlgTips::OnCancelButton)
END_MESSAGE_MAP()

CDlgTips::CDlgTips(CWnd* pParent) : CDialog(IDD, pParent) {}

CDlgTips::~CDlgTips() = default;

void CDlgTips::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TEXT, m_stcText);
    DDX_Control(pDX, IDOK, m_btnOk);
    DDX_Control(pDX, IDC_CANCEL_BUTTON, m_btnCancel);
}

BOOL CDlgTips::OnInitDialog()
{
    CDialog::OnInitDialog();
    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 0);
    const CString buttons = CVantorWTS().GetWorkPath(0) + u"\\Skin2\\dialog\\";
    for (CSkinBtn* pButton : {&m_btnOk, &m_btnCancel})
        pButton->SetImage(buttons + u"btn_h_normal.bmp", buttons + u"btn_h_on.bmp", buttons + u"btn_h_press.bmp",
                          buttons + u"btn_h_disable.bmp", FALSE);
    // Without a main window, or before its font exists, the text keeps the template's font.
    if (g_pMainDlg != nullptr && g_pMainDlg->m_font.GetSafeHandle() != nullptr)
        m_stcText.SetFont(&g_pMainDlg->m_font);
    // The text carries its own line breaks, so the label is switched to several lines before it is
    // set.
    m_stcText.EnableMulLine(TRUE);
    m_stcText.SetWindowText(migration::TipsText());
    return TRUE;
}

// CDialog answers IDCANCEL by itself but not this button's id, hence the explicit EndDialog.
void CDlgTips::OnCancelButton()
{
    EndDialog(IDCANCEL);
}
