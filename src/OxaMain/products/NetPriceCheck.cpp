// CNetPriceCheck: the library update window, its timer, frame and drag.
#include "products/NetPriceCheck.h"

#include "framework/OffscreenPaint.h"
#include "framework/PageSteps.h"

#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>

#include <platform/mfc/DialogTemplate.h>

namespace {

using N = CNetPriceCheck;

// The one colour serves as the transparent key of the logo and as the part cut out of the window's
// shape.
constexpr COLORREF kKey = 0xFF00FF;
constexpr COLORREF kTitleLight = RGB(250, 250, 250);
constexpr COLORREF kTitleDark = RGB(72, 96, 82);
constexpr int kCloseRightGap = 38; // the close box's left edge from the right edge
constexpr int kCloseWidth = 30;
constexpr int kCloseHeight = 22;
constexpr int kSide = 5; // the side pieces' width
constexpr FrameSpans kSpans{29, 5, 0, 0}; // the corners' magenta shapes the window

platform::DialogTemplate PriceCheckTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CLIPCHILDREN | DS_SETFONT;
    // The pixel figures hold for dialog base units of 6 by 13: 210 * 6 / 4 = 315 and 138 * 13 / 8
    // = 224.
    dialog.cx = 210; // 315 x 224 pixels
    dialog.cy = 138;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_VISIBLE;
    constexpr DWORD kButton = kShown | BS_OWNERDRAW | WS_TABSTOP;
    // The close box's place here is provisional, since PlaceCloseBox moves it in pixels. 取消 lacks
    // the visible style and is not shown.
    dialog.items = {
        {N::IDC_PROGRESS, u"STATIC", u"根据网速估计可能需要花费您几分钟，请稍候...", SS_LEFT | kShown, 0, 20, 45, 170,
         40},
        {IDOK, u"BUTTON", u"确定", kButton, 0, 80, 108, 50, 15},
        {IDCANCEL, u"BUTTON", u"取消", BS_OWNERDRAW | WS_TABSTOP, 0, 140, 108, 50, 15},
        {N::IDC_CLOSE_BOX, u"BUTTON", u"", kButton, 0, 180, 0, 20, 14},
    };
    return dialog;
}

// Registered under IDD during static initialization, so the constructor needs to pass only the
// number.
const platform::DialogTemplateRegistrar g_priceCheckTemplate(CNetPriceCheck::IDD, PriceCheckTemplate());

} // namespace

// 确定 and 取消 have no entries: CDialog's own OnOK and OnCancel handle them and end the dialog.
BEGIN_MESSAGE_MAP(CNetPriceCheck, CDialog)
ON_WM_TIMER()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_CTLCOLOR()
ON_BN_CLICKED(CNetPriceCheck::IDC_CLOSE_BOX, &CNetPriceCheck::OnCloseBox)
END_MESSAGE_MAP()

CNetPriceCheck::CNetPriceCheck(CWnd* pParent) : CDialog(IDD, pParent) {}

void CNetPriceCheck::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_CLOSE_BOX, m_btnClose);
}

BOOL CNetPriceCheck::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the button members to their controls. The
    // button calls below need those windows, so they must stay after it.
    CDialog::OnInitDialog();
    SetWindowText(u"行业产品库更新");
    m_frame.LoadFromCache({u"\\Skin2\\main\\main_top_left.bmp", u"\\Skin2\\main_top_mid.bmp",
                           u"\\Skin2\\main_top_right.bmp", u"\\Skin2\\main_bottom_left.bmp",
                           u"\\Skin2\\main_bottom_mid.bmp", u"\\Skin2\\main_bottom_rihgt.bmp",
                           u"\\Skin2\\main_left.bmp", u"\\Skin2\\main_right.bmp"});
    CSkinImageMgr* cache = CSkinImageMgr::GetInstance();
    m_hBackground = cache->GetItemHandle(u"\\Skin2\\bg.bmp");
    m_hLogo = cache->GetItemHandle(u"\\Skin2\\frame_logo.bmp");

    // The buttons take full paths below the work path, unlike the cache above, which takes names
    // starting at \Skin2.
    const CString strSkin = CVantorWTS().GetWorkPath(0) + u"\\Skin2\\";
    for (CSkinBtn* pButton : {&m_btnOK, &m_btnCancel})
        pButton->SetImage(strSkin + u"btn_normal.bmp", strSkin + u"btn_on.bmp", strSkin + u"btn_press.bmp",
                          strSkin + u"btn_disable.bmp", 0);
    // The close box has no disabled picture of its own; the "on" picture fills that place as well.
    m_btnClose.SetImage(strSkin + u"btn_close_normal.bmp", strSkin + u"btn_close_on.bmp",
                        strSkin + u"btn_close_press.bmp", strSkin + u"btn_close_on.bmp", 0);
    m_btnCancel.ShowWindow(SW_HIDE);
    // OnTimer enables it again once RunUpdate has returned.
    m_btnOK.EnableWindow(FALSE);

    // A size message sent during creation arrives before the button is attached, so the box is
    // placed here explicitly.
    PlaceCloseBox();
    // The flags keep position and size, so only the stacking order changes; CenterWindow then sets
    // the position.
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CenterWindow();
    // The update starts from a timer and not from here, so that the dialog can appear and paint
    // its waiting text first.
    SetTimer(kUpdateTimer, kUpdateTimerMs, nullptr);
    return TRUE;
}

void CNetPriceCheck::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kUpdateTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    // The timer is stopped before the work, which makes it a single run: a further tick handled
    // during the update would otherwise start it again.
    KillTimer(kUpdateTimer);
    const HCURSOR hOld = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    RunUpdate();
    SetDlgItemText(IDC_PROGRESS, u"行业产品库更新完成，您可以在报价中查询到最新参考价！");
    ::SetCursor(hOld);
    // Last, so that the window cannot be confirmed before the completion text is in place.
    m_btnOK.EnableWindow(TRUE);
}

void CNetPriceCheck::OnCloseBox()
{
    // Ends the dialog with IDCANCEL at any time, even while 确定 is still disabled.
    EndDialog(IDCANCEL);
}

// A press on the body moves the window as a press on a caption would.
void CNetPriceCheck::OnLButtonDown(UINT nFlags, CPoint point)
{
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    CDialog::OnLButtonDown(nFlags, point);
}

HBRUSH CNetPriceCheck::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return pagesteps::TransparentStatics(pDC, nCtlColor, CDialog::OnCtlColor(pDC, pWnd, nCtlColor));
}

void CNetPriceCheck::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // A minimized window has an empty client area, which would put the box at a negative position.
    if (nType != SIZE_MINIMIZED)
        PlaceCloseBox();
}

void CNetPriceCheck::PlaceCloseBox()
{
    CRect client;
    GetClientRect(&client);
    // In a client area 315 wide the box runs from 277 to 307, which leaves 8 pixels at the right
    // edge.
    const int left = client.right - kCloseRightGap;
    pagesteps::PlaceIfMoved(m_btnClose, CRect(left, 0, left + kCloseWidth, kCloseHeight));
}

BOOL CNetPriceCheck::OnEraseBkgnd(CDC*)
{
    // Claims the background as erased. OnPaint draws the full picture in memory and shows it in
    // one go, so an erase before it would only flicker.
    return TRUE;
}

void CNetPriceCheck::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    CDC& mem = paint.Memory();
    const int R = paint.Width();
    const int B = paint.Height();
    CVantorWTS wts;
    // The order is back to front: the background and sides, then the frame pieces, then the logo
    // and title over them.
    DrawBetweenEdges(mem, m_frame, m_hBackground, kSide, R - kSide, B, 0);
    DrawFramePieces(mem, m_frame, R, B, kSpans);
    if (m_hLogo != nullptr)
        wts.DrawBitmap(&mem, m_hLogo, CRect(8, 8, 24, 24), kKey, 255);
    CString strTitle;
    GetWindowText(strTitle);
    // The band ends 60 pixels before the right edge, clear of the close box that starts at 38.
    const CRect band(35, 10, R - 60, 27);
    DrawFrameTitle(mem, strTitle, band, kTitleLight);
    // The same title again, one pixel up and to the left in the dark colour, so the light copy
    // shows only as an edge around the letters.
    DrawFrameTitle(mem, strTitle, CRect(band.left - 1, band.top - 1, band.right - 1, band.bottom - 1), kTitleDark);
    // The corners shape the window; the region follows the size only.
    if (m_szRegion != CSize(R, B)) {
        // Keeping the size avoids rebuilding the region at every paint. The region is cut from the
        // magenta in the memory picture, so this step must come after the frame pieces are drawn.
        m_szRegion = CSize(R, B);
        wts.ChangeWindowRgn(m_hWnd, &mem, kKey, 0);
    }
    paint.Show();
}
