// CDlgVipImport: the three boxes and the import (dialog 362).
#include "members/DlgVipImport.h"

#include "members/MemberDialogLook.h"
#include "members/VipCardRequests.h"

#include "framework/DialogKeys.h"
#include "framework/PageSteps.h"

#include <Widgetry/VantorWTS.h>

#include <platform/mfc/DialogTemplate.h>

namespace {

using D = CDlgVipImport;
// Window size in pixels. OnInitDialog applies it over the size in the template, which is in dialog
// units (133 by 100) and so depends on the font.
constexpr int kWidth = 200;
constexpr int kHeight = 160;

// The item rectangles are in dialog units and hold only until LayoutControls, called from
// OnInitDialog, moves the six controls to their pixel places. To move a control, change it there.
platform::DialogTemplate ImportTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = 133;
    dialog.cy = 100;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    // Windows keeps no check mark for an owner-drawn button, so the click handlers have to set the
    // marks themselves through ShowBoxes.
    constexpr DWORD kButton = kShown | WS_TABSTOP | BS_OWNERDRAW;
    dialog.items = {
        {D::IDC_ALL, u"BUTTON", u"全部客户", kButton, 0, 13, 23, 107, 10},
        {D::IDC_WITH_DEBTS, u"BUTTON", u"欠款客户", kButton, 0, 13, 39, 107, 10},
        {D::IDC_WITHOUT_DEBTS, u"BUTTON", u"无欠款客户", kButton, 0, 13, 55, 107, 10},
        {D::IDC_IMPORT, u"BUTTON", u"导入", kButton, 0, 23, 78, 50, 16},
        {D::IDC_CANCEL_BTN, u"BUTTON", u"取消", kButton, 0, 77, 78, 50, 16},
        {D::IDC_CLOSE_BOX, u"BUTTON", u"", kButton, 0, 105, 1, 27, 13},
    };
    return dialog;
}

// Built during static initialization, so the template is registered under the dialog id before the
// program opens a dialog. ImportTemplate must therefore not depend on globals of other source
// files, whose construction order is not fixed.
const platform::DialogTemplateRegistrar g_importTemplate(CDlgVipImport::IDD, ImportTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CDlgVipImport, CBaseDlg)
ON_BN_CLICKED(CDlgVipImport::IDC_ALL, &CDlgVipImport::OnClickAll)
ON_BN_CLICKED(CDlgVipImport::IDC_WITH_DEBTS, &CDlgVipImport::OnClickWithDebts)
ON_BN_CLICKED(CDlgVipImport::IDC_WITHOUT_DEBTS, &CDlgVipImport::OnClickWithoutDebts)
ON_BN_CLICKED(CDlgVipImport::IDC_IMPORT, &CDlgVipImport::OnImport)
ON_BN_CLICKED(CDlgVipImport::IDC_CANCEL_BTN, &CDlgVipImport::OnClose)
ON_BN_CLICKED(CDlgVipImport::IDC_CLOSE_BOX, &CDlgVipImport::OnClose)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgVipImport::CDlgVipImport(CWnd* pParent) : CBaseDlg(IDD, pParent) {}

// Ties the members to the template's controls by id. An id used here must also be an item in
// ImportTemplate.
void CDlgVipImport::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ALL, m_chkAll);
    DDX_Control(pDX, IDC_WITH_DEBTS, m_chkWithDebts);
    DDX_Control(pDX, IDC_WITHOUT_DEBTS, m_chkWithoutDebts);
    DDX_Control(pDX, IDC_IMPORT, m_btnImport);
    DDX_Control(pDX, IDC_CANCEL_BTN, m_btnCancel);
    DDX_Control(pDX, IDC_CLOSE_BOX, m_btnClose);
}

// The base call comes first because it runs the data exchange; before it the button and box
// members have no window to skin or place.
BOOL CDlgVipImport::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    SetWindowText(vipimport::kTitle);
    // SWP_NOMOVE makes the two zeros meaningless. Centering follows the resize, as it works from
    // the final size.
    SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER);
    CenterWindow();

    const CString work = CVantorWTS().GetWorkPath(0);
    memberlook::SkinBlueButton(m_btnImport, work);
    memberlook::SkinCommonButton(m_btnCancel, work);
    memberlook::SkinCloseBox(m_btnClose);
    for (CGrapChexBox* box : {&m_chkAll, &m_chkWithDebts, &m_chkWithoutDebts})
        box->SetCheckSkin(work + u"\\Skin2\\login\\ChexBox.bmp", 16, 17);
    ShowBoxes();
    LayoutControls();
    return TRUE;
}

// Copies m_boxes to the screen, never the other way: the choice lives in m_boxes, and the import
// reads it from there.
void CDlgVipImport::ShowBoxes()
{
    m_chkAll.SetCheck(m_boxes.all ? 1 : 0);
    m_chkWithDebts.SetCheck(m_boxes.withDebts ? 1 : 0);
    m_chkWithoutDebts.SetCheck(m_boxes.withoutDebts ? 1 : 0);
}

// The rule works on the whole of m_boxes, so one click may change more than the clicked box; all
// three marks are shown again after it.
void CDlgVipImport::OnClickAll()
{
    vipimport::ClickAll(m_boxes);
    ShowBoxes();
}

void CDlgVipImport::OnClickWithDebts()
{
    vipimport::ClickWithDebts(m_boxes);
    ShowBoxes();
}

void CDlgVipImport::OnClickWithoutDebts()
{
    vipimport::ClickWithoutDebts(m_boxes);
    ShowBoxes();
}

// Leaves the dialog open when no kind is chosen or the request fails, with the boxes as they were.
// A negative kind stands for no choice and is stopped before a request is built.
void CDlgVipImport::OnImport()
{
    const int kind = vipimport::DebtKind(m_boxes);
    if (kind < 0) {
        vipcard::Tell(this, vipimport::kChooseKind);
        return;
    }
    Json::Value fields;
    fields["debtye"] = kind;
    CString strReply;
    CString strError;
    if (!vipcard::Send("member.import.companies", fields, strReply, strError)) {
        vipcard::Tell(this, strError); // the dialog stays for another try
        return;
    }
    vipcard::Tell(this, vipimport::kDone);
    EndDialog(IDCANCEL);
}

void CDlgVipImport::OnClose()
{
    EndDialog(IDCANCEL);
}

// Keys accepted here go no further, so they neither reach a focused button nor become the dialog's
// default OK or Cancel.
BOOL CDlgVipImport::PreTranslateMessage(MSG* pMsg)
{
    if (dialogkeys::IsEnterOrEscape(pMsg))
        return TRUE;
    return CBaseDlg::PreTranslateMessage(pMsg);
}

// Places everything from the client area. At 200 by 160 the import button spans x 35 to 110 and
// the cancel button 115 to 190, both from y 125, which leaves 5 pixels between them.
void CDlgVipImport::LayoutControls()
{
    CRect c;
    GetClientRect(&c);
    pagesteps::PlaceIfMoved(m_btnClose, CRect(c.right - 42, c.top + 2, c.right - 2, c.top + 22));
    // Rows are 26 pixels apart and 16 high, so 10 pixels stay free between boxes. The order of
    // tops must match that of boxes.
    const int tops[] = {37, 63, 89};
    CGrapChexBox* boxes[] = {&m_chkAll, &m_chkWithDebts, &m_chkWithoutDebts};
    for (int i = 0; i < 3; ++i)
        pagesteps::PlaceIfMoved(*boxes[i], CRect(c.left + 20, tops[i], c.right - 20, tops[i] + 16));
    pagesteps::PlaceIfMoved(m_btnCancel, CRect(c.right - 85, c.bottom - 35, c.right - 10, c.bottom - 10));
    pagesteps::PlaceIfMoved(m_btnImport, CRect(c.right - 165, c.bottom - 35, c.right - 90, c.bottom - 9));
}

void CDlgVipImport::OnPaint()
{
    LayoutControls();
    CBaseDlg::OnPaint();
}

// The base dialog paints the whole skin.
BOOL CDlgVipImport::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CDlgVipImport::OnDestroy()
{
    DeleteBackgroundHandle();
    CBaseDlg::OnDestroy();
}
