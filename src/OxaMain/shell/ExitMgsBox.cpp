// CExitMgsBox: exit or minimise, and whether to ask again.
#include "shell/ExitMgsBox.h"

#include "client/LocalService.h"
#include "shell/MVMainDlg.h"

#include <Widgetry/SkinImage.h>
#include <Widgetry/SkinSubWindow.h>
#include <Widgetry/VantorWTS.h>
#include <platform/Profile.h>

namespace {

using D = CExitMgsBox;

constexpr const char16_t* kSection = u"SYSCONFIG";

// The texts name the product; the template holds them as the box shows them.
CString Texted(const char16_t* before)
{
    return CString(before) + CMVMainDlg::kProductName;
}

platform::DialogTemplate ExitBoxTemplate()
{
    // These strings need the product's name joined on, so they are built here before the item
    // table below takes them.
    const std::u16string minimize(Texted(u"最小化到托盘，不退出").GetString());
    const std::u16string exit(Texted(u"退出").GetString());
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = 240; // 360 x 212 pixels
    dialog.cy = 130;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_VISIBLE;
    constexpr DWORD kOwner = BS_OWNERDRAW | WS_TABSTOP | kShown;
    dialog.items = {
        {D::IDC_QUESTION, u"STATIC", u"您点击了关闭按钮，你是想要：", SS_LEFT | kShown, 0, 56, 32, 170, 10},
        {D::IDC_MINIMIZE, u"BUTTON", minimize, kOwner, 0, 60, 52, 170, 11},
        {D::IDC_EXIT, u"BUTTON", exit, kOwner, 0, 60, 72, 170, 11},
        {D::IDC_DONT_ASK, u"BUTTON", u"不再提醒", kOwner, 0, 13, 112, 47, 9},
        {D::IDC_CONFIRM, u"BUTTON", u"确定", kOwner, 0, 120, 109, 53, 15},
        {D::IDC_CANCEL, u"BUTTON", u"取消", kOwner, 0, 180, 109, 53, 15},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_exitBoxTemplate(CExitMgsBox::IDD, ExitBoxTemplate());

} // namespace

// Confirm and Cancel have identifiers of their own, not IDOK and IDCANCEL, so their clicks must be
// mapped to OnOK and OnCancel here.
BEGIN_MESSAGE_MAP(CExitMgsBox, CDialog)
    ON_BN_CLICKED(CExitMgsBox::IDC_MINIMIZE, &CExitMgsBox::OnMinimizeRadio)
    ON_BN_CLICKED(CExitMgsBox::IDC_EXIT, &CExitMgsBox::OnExitRadio)
    ON_BN_CLICKED(CExitMgsBox::IDC_DONT_ASK, &CExitMgsBox::OnDontAsk)
    ON_BN_CLICKED(CExitMgsBox::IDC_CONFIRM, &CExitMgsBox::OnOK)
    ON_BN_CLICKED(CExitMgsBox::IDC_CANCEL, &CExitMgsBox::OnCancel)
    ON_MESSAGE(WM_SKINPAINT, &CExitMgsBox::OnSkinPaint)
END_MESSAGE_MAP()

CExitMgsBox::CExitMgsBox(CWnd* pParent) : CDialog(IDD, pParent) {}

CExitMgsBox::~CExitMgsBox() = default;

CString CExitMgsBox::SettingsFile()
{
    return g_strWorkPath + u"\\UserCfg\\SysSetting.ini";
}

void CExitMgsBox::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_QUESTION, m_lblQuestion);
    DDX_Control(pDX, IDC_MINIMIZE, m_radMinimize);
    DDX_Control(pDX, IDC_EXIT, m_radExit);
    DDX_Control(pDX, IDC_DONT_ASK, m_chkDontAsk);
    DDX_Control(pDX, IDC_CONFIRM, m_btnConfirm);
    DDX_Control(pDX, IDC_CANCEL, m_btnCancel);
}

BOOL CExitMgsBox::OnInitDialog()
{
    // The base call runs DoDataExchange, which binds the members to their controls. The skins,
    // fonts and states set below need that done.
    CDialog::OnInitDialog();
    SetWindowText(Texted(u"") + u"提示");
    m_pIcon = CSkinImageMgr::GetInstance()->GetImage(u"\\Skin2\\info.bmp");

    const CString skin = CVantorWTS().GetWorkPath() + u"\\Skin2\\";
    m_chkDontAsk.SetCheckSkin(skin + u"login\\ChexBox.bmp", 16, 17);
    for (CGrapRadioBox* pRadio : {&m_radMinimize, &m_radExit})
        pRadio->SetRadioBtnImage(skin + u"radio_png\\unckeck_normal.png", skin + u"radio_png\\unckeck_over.png",
                                 skin + u"radio_png\\unckeck_down.png", skin + u"radio_png\\ckecked_normal.png",
                                 skin + u"radio_png\\ckecked_over.png", skin + u"radio_png\\ckecked_down.png");
    // Without a main window or its font the controls keep the template's font. SetFont does not
    // take the font over: it stays the main window's and must outlive this box.
    if (g_pMainDlg != nullptr && g_pMainDlg->m_font.GetSafeHandle() != nullptr) {
        for (CWnd* pText : {static_cast<CWnd*>(&m_lblQuestion), static_cast<CWnd*>(&m_btnConfirm),
                            static_cast<CWnd*>(&m_btnCancel)})
            pText->SetFont(&g_pMainDlg->m_font);
    }

    const CString file = SettingsFile();
    // A missing ExitMode reads as 1, so the box starts ticked on first use; any other number than
    // 1 leaves it clear.
    m_chkDontAsk.SetCheck(::GetPrivateProfileIntW(kSection, u"ExitMode", 1, file) == 1 ? 1 : 0);
    // Only ExitValue 1 preselects exit. A missing entry or another number falls back to
    // minimising.
    SelectRadio(::GetPrivateProfileIntW(kSection, u"ExitValue", 0, file) == 1 ? IDC_EXIT : IDC_MINIMIZE);

    // Comes after the controls are bound, since OnSkinPaint moves three of them.
    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 0);
    return TRUE;
}

// The radios are owner-drawn buttons, which Windows does not keep exclusive. Setting both at each
// choice leaves exactly one marked.
void CExitMgsBox::SelectRadio(int nId)
{
    m_radMinimize.SetRadio(nId == IDC_MINIMIZE ? 1 : 0);
    m_radExit.SetRadio(nId == IDC_EXIT ? 1 : 0);
}

void CExitMgsBox::OnMinimizeRadio()
{
    SelectRadio(IDC_MINIMIZE);
}

void CExitMgsBox::OnExitRadio()
{
    SelectRadio(IDC_EXIT);
}

// Refreshing the check box's skin turns its mark over.
void CExitMgsBox::OnDontAsk()
{
    m_chkDontAsk.SkinDataUpDate();
}

// wParam carries the device context and lParam the client rectangle. Without either nothing is
// drawn or moved, and the answer is 1 all the same.
LRESULT CExitMgsBox::OnSkinPaint(WPARAM wParam, LPARAM lParam)
{
    const auto dc = reinterpret_cast<HDC>(wParam);
    const auto* pClient = reinterpret_cast<const RECT*>(lParam);
    if (dc == nullptr || pClient == nullptr)
        return 1;
    const CRect client(*pClient);
    if (m_pIcon != nullptr && m_pIcon->GetWidth() > 0) {
        // Centred, then raised by 10: in a client 212 high a 40-pixel icon starts at 106 - 20 - 10
        // = 76.
        const int y = client.Height() / 2 - m_pIcon->GetHeight() / 2 - 10;
        m_pIcon->TransparentBlt(dc, 20, y);
    }
    // The two buttons follow the right edge, while their y is fixed. In a client 360 wide, confirm
    // covers 180 to 260 and cancel 270 to 350, where the template also puts them.
    const int R = client.right;
    m_chkDontAsk.MoveWindow(20, 182, 70, 15);
    m_btnCancel.MoveWindow(R - 90, 177, 80, 25);
    m_btnConfirm.MoveWindow(R - 180, 177, 80, 25);
    return 1;
}

// Both settings are written only here, so cancelling leaves the file as it was. ExitValue is saved
// even with the box unticked, which makes it the preselected radio next time.
void CExitMgsBox::OnOK()
{
    const CString file = SettingsFile();
    ::WritePrivateProfileStringW(kSection, u"ExitMode", m_chkDontAsk.GetCheck() ? u"1" : u"0", file);
    const bool exit = m_radExit.GetCheck() != 0;
    ::WritePrivateProfileStringW(kSection, u"ExitValue", exit ? u"1" : u"0", file);
    // Set before the dialog ends, since the caller reads it once the modal run returns.
    m_nChoice = exit ? kExit : kMinimize;
    EndDialog(IDOK);
}

void CExitMgsBox::OnCancel()
{
    // Set again although it is the initial value, so no earlier choice of the same object remains.
    m_nChoice = kCancelled;
    EndDialog(IDCANCEL);
}

// Left to the dialog, these keys would become IDOK and IDCANCEL and so reach OnOK or OnCancel
// without a click on the box's own buttons.
BOOL CExitMgsBox::PreTranslateMessage(MSG* pMsg)
{
    // Enter and Esc neither confirm nor cancel: the choice is the operator's click.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}
