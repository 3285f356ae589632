// CAboutTlx: the About box.
#include "shell/AboutTlx.h"

#include "OxaBuildSettings.h"
#include "framework/Utils.h"
#include "shell/MVMainDlg.h"

#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>

namespace {

using D = CAboutTlx;

// Shows the product name and version, the machine identifier, a link and the maker's texts in a
// captionless window shaped by its background picture. The constructor obtains the bold font and
// the picture before any window exists; OnInitDialog then fills the labels and fixes the size.
// OnPaint composes the picture off screen over the key colour and cuts the window region from the
// result. As there is no title bar, a press on the background is turned into a caption drag.
constexpr COLORREF kKeyColour = RGB(255, 0, 255);
// The same path fetches the picture in the constructor and removes it in the destructor, so both
// must use this constant.
constexpr const char16_t* kBackground = u"\\skin2\\about_bk.bmp";

platform::DialogTemplate AboutTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = 253; // 380 x 268 pixels
    dialog.cy = 165;
    dialog.caption = u"关于";
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_VISIBLE;
    constexpr DWORD kOwner = BS_OWNERDRAW | WS_TABSTOP | kShown;
    // Pixels: name (30, 112)-(350, 130), identifier (30, 140)-(350, 156), link (30, 166)-(170, 182),
    // notice (30, 208)-(270, 224), maker (30, 232)-(270, 248).
    dialog.items = {
        {D::IDC_NAME_VERSION, u"STATIC", u"", SS_LEFT | kShown, 0, 20, 69, 213, 11},
        {D::IDC_MACHINE_ID, u"STATIC", u"", SS_LEFT | kShown, 0, 20, 86, 213, 10},
        {D::IDC_SITE_LINK, u"BUTTON", u"", kOwner, 0, 20, 102, 93, 10},
        {D::IDC_NOTICE, u"STATIC", u"", SS_LEFT | kShown, 0, 20, 128, 160, 10},
        {D::IDC_MAKER, u"STATIC", u"", SS_LEFT | kShown, 0, 20, 143, 160, 10},
        {D::IDC_CLOSE_BUTTON, u"BUTTON", u"", kOwner, 0, 220, 0, 33, 18},
        {IDOK, u"BUTTON", u"确定", kOwner, 0, 187, 144, 57, 15},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_aboutTemplate(CAboutTlx::IDD, AboutTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CAboutTlx, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_BN_CLICKED(CAboutTlx::IDC_SITE_LINK, &CAboutTlx::OnSiteLink)
    ON_BN_CLICKED(CAboutTlx::IDC_CLOSE_BUTTON, &CAboutTlx::OnCloseButton)
END_MESSAGE_MAP()

CAboutTlx::CAboutTlx(CWnd* pParent) : CDialog(IDD, pParent)
{
    m_fontBold.CreateFont(12, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
    // The image manager hands out the pointer and this class never deletes it; OnPaint copes with
    // a null one.
    m_pBackground = CSkinImageMgr::GetInstance()->GetImage(kBackground);
}

CAboutTlx::~CAboutTlx()
{
    m_fontBold.DeleteObject();
    CSkinImageMgr::GetInstance()->RemoveItem(kBackground);
}

CString CAboutTlx::NameAndVersion()
{
    // The version information of the program comes first; the build constant steps in only when
    // that is empty.
    CString version = CVantorWTS().GetAppVersionInfo(nullptr);
    if (version.IsEmpty())
        version = oxa::build::kVersion;
    CString text;
    text.Format(u"%s V%s", CMVMainDlg::kProductName, version.GetString());
    return text;
}

void CAboutTlx::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NAME_VERSION, m_lblNameVersion);
    DDX_Control(pDX, IDC_MACHINE_ID, m_lblMachineId);
    DDX_Control(pDX, IDC_NOTICE, m_lblNotice);
    DDX_Control(pDX, IDC_MAKER, m_lblMaker);
    DDX_Control(pDX, IDC_SITE_LINK, m_btnLink);
    DDX_Control(pDX, IDC_CLOSE_BUTTON, m_btnClose);
    DDX_Control(pDX, IDOK, m_btnOK);
}

BOOL CAboutTlx::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(u"关于");

    // COLORREF stores blue in the high byte, so 0xC80000 is a blue of 200 without red or green.
    m_btnLink.SetColor(0, 0xC80000);
    m_btnLink.SetWindowText(oxa::build::kMakerSiteText);
    const CString close = CVantorWTS().GetWorkPath() + u"\\skin2\\main\\按钮\\关闭按钮\\";
    // Our button takes its pictures as normal, hover, pressed, disabled; they are PNG
    // pictures whose transparency lets the caption band show.
    m_btnClose.SetImage(close + u"普通.png", close + u"划过.png", close + u"点击.png", close + u"普通.png", 1);

    m_lblNameVersion.SetTextFont(m_fontBold);
    m_lblNameVersion.SetWindowText(NameAndVersion());
    CString machine;
    machine.Format(u"软件特征码：%s", CUtils::GetMachineId().GetString());
    m_lblMachineId.SetWindowText(machine);
    m_lblNotice.SetWindowText(oxa::build::kMakerNotice);
    m_lblMaker.SetWindowText(oxa::build::kMakerName);
    // The labels and the OK button borrow the main window's font, which must outlive this box.
    // Without a main window or a created font they keep the font they have.
    if (g_pMainDlg != nullptr && g_pMainDlg->m_font.GetSafeHandle() != nullptr) {
        for (CMyStatic* pLabel : {&m_lblMachineId, &m_lblNotice, &m_lblMaker})
            pLabel->SetTextFont(&g_pMainDlg->m_font);
        m_btnOK.SetFont(&g_pMainDlg->m_font);
    }

    // Dialog units only come near the wanted size (253 units are 379.5 pixels), so it is set in
    // pixels here. The buttons follow because they are placed from the final client area: at 380
    // by 268, OK starts at (280, 234).
    SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect client;
    GetClientRect(&client);
    m_btnClose.MoveWindow(client.right - 49, 0, 49, 29);
    m_btnOK.MoveWindow(client.right - 100, client.bottom - 34, 85, 24);
    return TRUE;
}

BOOL CAboutTlx::OnEraseBkgnd(CDC*)
{
    // Claims the erase as done, since OnPaint covers the whole client area; erasing first would
    // only cause flicker.
    return TRUE;
}

void CAboutTlx::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC canvas;
    canvas.CreateCompatibleDC(&paint);
    CBitmap bitmap;
    // Made compatible with the paint DC, not with the canvas: a new memory DC holds a monochrome
    // bitmap, and a bitmap matching it would lose the colours.
    bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
    CBitmap* pOld = canvas.SelectObject(&bitmap);
    canvas.FillSolidRect(&client, kKeyColour);
    if (m_pBackground != nullptr)
        m_pBackground->BitBlt(canvas.GetSafeHdc(), 0, 0);
    // The background's corners shape the window; the region follows the size only.
    if (m_szRegion != client.Size()) {
        // Noted before the region is changed, so a repaint caused by that change finds the size
        // equal and does not build it again. The picture must already be on the canvas, because
        // the region is derived from it.
        m_szRegion = client.Size();
        CVantorWTS().ChangeWindowRgn(m_hWnd, &canvas, kKeyColour, 3);
    }
    paint.BitBlt(0, 0, client.Width(), client.Height(), &canvas, 0, 0, SRCCOPY);
    // Puts the old bitmap back because the local bitmap is destroyed before the canvas, and GDI
    // cannot delete a bitmap that is still selected.
    canvas.SelectObject(pOld);
}

void CAboutTlx::OnLButtonDown(UINT nFlags, CPoint point)
{
    CDialog::OnLButtonDown(nFlags, point);
    // WM_NCLBUTTONDOWN expects screen coordinates, while the base handler above needs the client
    // ones, hence the conversion between the two calls.
    ClientToScreen(&point);
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CAboutTlx::OnSiteLink()
{
    const CString site = oxa::build::kMakerSite;
    if (!site.IsEmpty())
        CVantorWTS().OpenUrl(site);
}

void CAboutTlx::OnCloseButton()
{
    // Ends the modal loop, so DoModal returns IDCANCEL to the opener.
    EndDialog(IDCANCEL);
}
