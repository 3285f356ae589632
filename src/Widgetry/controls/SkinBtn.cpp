// CSkinBtn: the image-state push button.
#include "PlainTip.h"

#include <Widgetry/SkinBtn.h>
#include <Widgetry/VantorWTS.h>

#include <platform/Profile.h>
#include <platform/ui/IconResources.h>
#include <platform/ui/NumberedResources.h>

namespace {

constexpr UINT_PTR kHoverTimer = 1;
constexpr UINT kHoverPollMs = 10;
constexpr DWORD kCheckKindBit = 0x2; // BS_OWNERDRAW 0xB less this bit is BS_AUTORADIOBUTTON, which keeps a check

constexpr const char16_t* kTipSection = u"SHOWTOOLTIP";
constexpr const char16_t* kTipKey = u"云同步提示框";
constexpr const char16_t* kTipLinkMsg = u"双击修改";

CString TipSettingsFile()
{
    return CVantorWTS().GetWorkPath(0) + u"\\UserCfg\\SysSetting.ini";
}

HCURSOR SystemHand()
{
    static const HCURSOR hand = ::LoadCursorW(nullptr, IDC_HAND);
    return hand;
}

void DeleteBitmap(HBITMAP& bitmap)
{
    if (bitmap)
        ::DeleteObject(bitmap);
    bitmap = nullptr;
}

void DestroyIconHandle(HICON& icon)
{
    if (icon)
        ::DestroyIcon(icon);
    icon = nullptr;
}

} // namespace

IMPLEMENT_DYNAMIC(CSkinBtn, CButton)

BEGIN_MESSAGE_MAP(CSkinBtn, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_WM_ENABLE()
    ON_MESSAGE(WM_SKINBTN_TIPLINK, &CSkinBtn::ToolTipsNotify)
END_MESSAGE_MAP()

CSkinBtn::CSkinBtn()
{
    m_font.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
    m_hHoverCursor = SystemHand();
    m_PopTip.Create(this, TRUE);
}

CSkinBtn::~CSkinBtn()
{
    FreeStateBitmaps();
    FreeFrontBitmaps();
    DeleteBitmap(m_hBitmapFocus);
    FreeIcons();
    if (m_hHoverCursor && m_hHoverCursor != SystemHand())
        ::DestroyCursor(m_hHoverCursor);
    if (::IsWindow(m_PopTip.m_hWnd))
        m_PopTip.HideTooltip();
}

void CSkinBtn::FreeStateBitmaps()
{
    DeleteBitmap(m_hBitmapNormal);
    DeleteBitmap(m_hBitmapHover);
    DeleteBitmap(m_hBitmapDown);
    DeleteBitmap(m_hBitmapDisable);
}

void CSkinBtn::FreeFrontBitmaps()
{
    DeleteBitmap(m_hBitmapFront);
    DeleteBitmap(m_hBitmapFrontHover);
}

void CSkinBtn::FreeIcons()
{
    DestroyIconHandle(m_hIcon);
    DestroyIconHandle(m_hHoverIcon);
}

// ---- pictures and icons

void CSkinBtn::SetImage(CString strNormal, CString strHover, CString strDown, CString strDisable, int bPng)
{
    if (bPng) {
        using Format = platform::ui::Picture::Format;
        m_imgNormal.Clear();
        m_imgNormal.Load(strNormal, Format::Png);
        m_imgHover.Clear();
        m_imgHover.Load(strHover, Format::Png);
        m_imgDown.Clear();
        m_imgDown.Load(strDown, Format::Png);
        m_imgDisable.Clear();
        m_imgDisable.Load(strDisable, Format::Png);
        return;
    }
    FreeStateBitmaps();
    m_hBitmapNormal = LoadImageFromFile(strNormal);
    m_hBitmapHover = LoadImageFromFile(strHover);
    m_hBitmapDown = LoadImageFromFile(strDown);
    m_hBitmapDisable = LoadImageFromFile(strDisable);
}

void CSkinBtn::SetImage(HBITMAP hNormal, HBITMAP hHover, HBITMAP hDown, HBITMAP hDisable)
{
    FreeStateBitmaps();
    m_hBitmapNormal = hNormal;
    m_hBitmapHover = hHover;
    m_hBitmapDown = hDown;
    m_hBitmapDisable = hDisable;
}

void CSkinBtn::SetImage(UINT nNormal, UINT nHover, UINT nDown, UINT nDisable, HINSTANCE hInst)
{
    FreeStateBitmaps();
    m_hBitmapNormal = LoadImageFromID(nNormal, hInst);
    m_hBitmapHover = LoadImageFromID(nHover, hInst);
    m_hBitmapDown = LoadImageFromID(nDown, hInst);
    m_hBitmapDisable = LoadImageFromID(nDisable, hInst);
}

void CSkinBtn::SetImageFront(CString strNormal, CString strHover, CPoint pos)
{
    FreeFrontBitmaps();
    m_hBitmapFront = CVantorWTS().LoadImageFile(strNormal);
    m_hBitmapFrontHover = LoadImageFromFile(strHover);
    if (pos.x > 0 && pos.y > 0)
        m_ptFront = pos;
}

void CSkinBtn::SetImageFront(HBITMAP hNormal, HBITMAP hHover, CPoint pos)
{
    FreeFrontBitmaps();
    m_hBitmapFront = hNormal;
    m_hBitmapFrontHover = hHover;
    m_ptFront = pos;
}

void CSkinBtn::SetFocusImage(CString strPath, int nOn)
{
    DeleteBitmap(m_hBitmapFocus);
    m_hBitmapFocus = LoadImageFromFile(strPath);
    m_nFocusFrame = nOn;
}

void CSkinBtn::SetIcon(CString strNormal, CString strHover, int nSize)
{
    FreeIcons();
    m_hIcon = static_cast<HICON>(::LoadImageW(nullptr, strNormal, IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
    m_hHoverIcon = static_cast<HICON>(::LoadImageW(nullptr, strHover, IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
    m_nIconSize = nSize;
}

void CSkinBtn::SetIcon(UINT nNormal, UINT nHover, UINT nSize, HINSTANCE hInst)
{
    FreeIcons();
    m_hIcon = ::LoadIconW(hInst, MAKEINTRESOURCE(nNormal));
    m_hHoverIcon = ::LoadIconW(hInst, MAKEINTRESOURCE(nHover));
    m_nIconSize = static_cast<int>(nSize);
}

void CSkinBtn::SetIcon(HICON hNormal, HICON hHover, int nSize)
{
    m_hIcon = hNormal;
    m_hHoverIcon = hHover;
    m_nIconSize = nSize;
}

void CSkinBtn::SetIconPos(CPoint pt)
{
    m_rcIcon.left = pt.x;
    m_rcIcon.top = pt.y;
}

HBITMAP CSkinBtn::LoadImageFromFile(LPCWSTR lpszPath)
{
    return CVantorWTS().LoadImageFile(lpszPath);
}

// A "JPG" resource is the file <id>.jpg beside the numbered bitmaps and must decode.
HBITMAP CSkinBtn::LoadImageFromID(UINT nID, HINSTANCE hInst)
{
    const CString jpeg = platform::NumberedResourceFile(nID, u"jpg");
    CVantorWTS wts;
    if (wts.FileIsExist(jpeg)) {
        HBITMAP decoded = wts.LoadImageFile(jpeg);
        if (!decoded)
            AfxMessageBox(u"加载图形文件失败!");
        return decoded;
    }
    return ::LoadBitmapW(hInst ? hInst : AfxGetInstanceHandle(), MAKEINTRESOURCE(nID));
}

// ---- caption, colours and layout

void CSkinBtn::SetColor(COLORREF crText, COLORREF crHoverText)
{
    m_crText = crText;
    m_crHoverText = crHoverText;
    DrawButton();
}

void CSkinBtn::SetFontType(int nWeight, int nUnderline)
{
    m_nWeight = nWeight;
    m_nUnderline = nUnderline;
}

void CSkinBtn::SetTextPos(CPoint pt)
{
    m_ptText = pt;
    DrawButton();
}

void CSkinBtn::SetSkinBtnMaskColorPt(int nCorner)
{
    if (!m_hBitmapNormal) {
        m_crMask = RGB(255, 255, 255);
        return;
    }
    const int w = GetBitmapWidth(m_hBitmapNormal);
    const int h = GetBitmapHeight(m_hBitmapNormal);
    CPoint at(w / 2, h / 2);
    switch (nCorner) {
    case 0:
        at = CPoint(1, 1);
        break;
    case 1:
        at = CPoint(w - 1, 1);
        break;
    case 2:
        at = CPoint(1, h - 1);
        break;
    case 3:
        at = CPoint(w - 1, h - 1);
        break;
    default:
        break;
    }
    m_crMask = CVantorWTS().GetBitmapColor(m_hBitmapNormal, at.x, at.y);
}

void CSkinBtn::SetOwnerDraw(bool bOwnerDraw)
{
    if (bOwnerDraw)
        ModifyStyle(0, BS_OWNERDRAW);
    else
        ModifyStyle(BS_OWNERDRAW, 0);
    Invalidate(TRUE);
}

void CSkinBtn::PreSubclassWindow()
{
    SetOwnerDraw(true);
    CButton::PreSubclassWindow();
}

void CSkinBtn::RefreshButton()
{
    m_bBkCaptured = false;
    Invalidate(FALSE);
}

// ---- cursor and tips

BOOL CSkinBtn::SetHoverCursor(HICON hCursor)
{
    if (m_hHoverCursor && m_hHoverCursor != SystemHand() && m_hHoverCursor != hCursor)
        ::DestroyCursor(m_hHoverCursor);
    m_hHoverCursor = hCursor;
    return hCursor != nullptr;
}

void CSkinBtn::SetHoverCursor(CString strFile)
{
    HCURSOR cursor =
        static_cast<HCURSOR>(::LoadImageW(nullptr, strFile, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_LOADFROMFILE));
    if (cursor)
        SetHoverCursor(cursor);
}

void CSkinBtn::SetPopUpTip(CString strTip, bool bOn)
{
    m_strPopUpTip = strTip;
    m_bPopUpTip = bOn;
}

// ---- check-box mode

void CSkinBtn::BorrowCheckStyle()
{
    ModifyStyle(kCheckKindBit, 0);
}

void CSkinBtn::RestoreCheckStyle(DWORD dwExtra)
{
    ModifyStyle(0, kCheckKindBit | dwExtra);
}

void CSkinBtn::SetCheckFront(int nCheck, CPoint pos)
{
    if (nCheck)
        SetImageFront(m_strCheckPath[0], m_strCheckPath[1], pos);
    else
        SetImageFront(m_strCheckPath[2], m_strCheckPath[3], pos);
}

void CSkinBtn::SetCheckBox(CString strCheckNormal, CString strCheckHover, CString strUncheckNormal,
                           CString strUncheckHover, int nCheck)
{
    m_strCheckPath[0] = strCheckNormal;
    m_strCheckPath[1] = strCheckHover;
    m_strCheckPath[2] = strUncheckNormal;
    m_strCheckPath[3] = strUncheckHover;
    BorrowCheckStyle();
    m_bCheckBox = TRUE;
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck), 0);
    SetCheckFront(nCheck, CPoint(1, 5));
    RestoreCheckStyle(WS_TABSTOP);
}

int CSkinBtn::GetBtnCheck()
{
    BorrowCheckStyle();
    const int check = static_cast<int>(SendMessage(BM_GETCHECK, 0, 0));
    RestoreCheckStyle(0);
    return check;
}

void CSkinBtn::SetBtnCheck(int nCheck)
{
    BorrowCheckStyle();
    SetCheckFront(nCheck, m_ptFront);
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck), 0);
    RestoreCheckStyle(WS_TABSTOP);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CSkinBtn::SkinDataUpDate()
{
    BorrowCheckStyle();
    const int next = SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED ? 0 : 1;
    SetCheckFront(next, m_ptFront);
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(next), 0);
    RestoreCheckStyle(WS_TABSTOP);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- hover, cursor and tips

void CSkinBtn::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bHover && m_bEnabled) {
        m_bHover = true;
        m_nState = 1;
        CRect window;
        GetWindowRect(&window);
        POINT cursor{};
        ::GetCursorPos(&cursor);
        if (!window.PtInRect(cursor)) {
            SetTimer(kHoverTimer, kHoverPollMs, nullptr);
            return;
        }
        const UINT tipsOn = ::GetPrivateProfileIntW(kTipSection, kTipKey, 1, TipSettingsFile());
        if (m_bPopUpTip && tipsOn != 0 && ::IsWindow(m_PopTip.m_hWnd)) {
            m_PopTip.SetBehaviour(PPTOOLTIP_RESTART_INSIDE | PPTOOLTIP_STAY_OVER_TIP);
            m_PopTip.SetCallbackHyperlink(m_hWnd, WM_SKINBTN_TIPLINK, 0);
            m_PopTip.SetBorder(0xC8A08C, 1, 1);
            m_PopTip.SetColorBk(0xFFFFFF, 0xFFFFFF, 0xFFF5EB);
            m_PopTip.SetDirection(PPTOOLTIP_BOTTOM_RIGHT);
            m_PopTip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, 2000);
            CPoint at(window.right - 10, window.bottom - 10);
            const CString text = m_strPopUpTip + u"  <b><a msg=\"" + kTipLinkMsg + u"\"> 我知道了 </a></b>";
            m_PopTip.ShowHelpTooltip(&at, text);
        }
        DrawButton();
        SetTimer(kHoverTimer, kHoverPollMs, nullptr);
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_SKINBTN_HOVER, reinterpret_cast<WPARAM>(m_hWnd), 0);
    }
    CButton::OnMouseMove(nFlags, point);
}

void CSkinBtn::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kHoverTimer) {
        CRect window;
        GetWindowRect(&window);
        POINT cursor{};
        ::GetCursorPos(&cursor);
        if (!window.PtInRect(cursor) && m_bHover && m_bEnabled) {
            KillTimer(kHoverTimer);
            m_bHover = false;
            m_nState = 0;
            DrawButton();
            if (::IsWindow(m_ToolTip.m_hWnd)) {
                m_ToolTip.DestroyWindow();
                if (CWnd* parent = GetParent())
                    parent->SendMessage(WM_SKINBTN_LEAVE, reinterpret_cast<WPARAM>(m_hWnd), 0);
            }
        }
    }
    CButton::OnTimer(nIDEvent);
}

LRESULT CSkinBtn::ToolTipsNotify(WPARAM wParam, LPARAM)
{
    const auto* msg = reinterpret_cast<LPCTSTR>(wParam);
    if (msg && CString(msg) == kTipLinkMsg)
        ::WritePrivateProfileStringW(kTipSection, kTipKey, u"0", TipSettingsFile());
    return 1;
}

BOOL CSkinBtn::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_hHoverCursor) {
        ::SetCursor(m_hHoverCursor);
        return TRUE;
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

void CSkinBtn::OnEnable(BOOL bEnable)
{
    CButton::OnEnable(bEnable);
    m_bEnabled = bEnable != FALSE;
}

BOOL CSkinBtn::PreTranslateMessage(MSG* pMsg)
{
    FeedPlainTip(m_ToolTip, this, m_strTip, pMsg);
    return CButton::PreTranslateMessage(pMsg);
}
