// CSkinBtn: the image-state push button.
#include "PlainTip.h"

#include <Widgetry/SkinBtn.h>
#include <Widgetry/VantorWTS.h>

#include <platform/Profile.h>

namespace {

constexpr UINT_PTR kHoverTimer = 1;
constexpr UINT kHoverPollMs = 10;
constexpr DWORD kCheckKindBit = 0x2;  // BS_OWNERDRAW 0xB less this bit is BS_AUTORADIOBUTTON, which keeps a check
constexpr COLORREF kKeyColor = RGB(255, 0, 255);
constexpr COLORREF kBorderColor = RGB(50, 80, 160);
constexpr int kCheckTextIndent = 18;
constexpr int kRegionCorner = 6;

constexpr const char16_t* kTipSection = u"SHOWTOOLTIP";
constexpr const char16_t* kTipKey = u"云同步提示框";
constexpr const char16_t* kTipLinkMsg = u"双击修改";

CString TipSettingsFile() { return CVantorWTS().GetWorkPath(0) + u"\\UserCfg\\SysSetting.ini"; }

// Pictures of resource ids are files: the work path's "\Skin2\res\<id>.<ext>".
CString ResourceFile(UINT nID, const char16_t* ext)
{
    CString name;
    name.Format(u"\\Skin2\\res\\%u.%s", nID, ext);
    return CVantorWTS().GetWorkPath(0) + name;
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

void CSkinBtn::SetIcon(UINT nNormal, UINT nHover, UINT nSize, HINSTANCE)
{
    FreeIcons();
    m_hIcon = static_cast<HICON>(::LoadImageW(nullptr, ResourceFile(nNormal, u"ico"), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
    m_hHoverIcon =
        static_cast<HICON>(::LoadImageW(nullptr, ResourceFile(nHover, u"ico"), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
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

HBITMAP CSkinBtn::LoadImageFromFile(LPCWSTR lpszPath) { return CVantorWTS().LoadImageFile(lpszPath); }

// A "JPG" resource is the file <id>.jpg and must decode; a bitmap resource is <id>.bmp.
HBITMAP CSkinBtn::LoadImageFromID(UINT nID, HINSTANCE)
{
    const CString jpeg = ResourceFile(nID, u"jpg");
    CVantorWTS wts;
    if (wts.FileIsExist(jpeg)) {
        HBITMAP decoded = wts.LoadImageFile(jpeg);
        if (!decoded)
            AfxMessageBox(u"加载图形文件失败!");
        return decoded;
    }
    return ::LoadBitmapW(nullptr, ResourceFile(nID, u"bmp"));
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

void CSkinBtn::BorrowCheckStyle() { ModifyStyle(kCheckKindBit, 0); }

void CSkinBtn::RestoreCheckStyle(DWORD dwExtra) { ModifyStyle(0, kCheckKindBit | dwExtra); }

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

// ---- drawing helpers

void CSkinBtn::DrawBitmap(CDC* pDC, HBITMAP hBitmap, CRect rect, COLORREF crMask)
{
    CVantorWTS().StretchBitmapH(pDC, hBitmap, rect, crMask, 255, m_nXPixels);
}

void CSkinBtn::DrawBitmap(CDC* pDC, HBITMAP hBitmap, CRect rect, int)
{
    DrawBitmap(pDC, hBitmap, rect, kKeyColor);
}

int CSkinBtn::GetBitmapWidth(HBITMAP hBitmap)
{
    BITMAP bm{};
    return hBitmap && ::GetObjectW(hBitmap, sizeof(bm), &bm) ? bm.bmWidth : 0;
}

int CSkinBtn::GetBitmapHeight(HBITMAP hBitmap)
{
    BITMAP bm{};
    return hBitmap && ::GetObjectW(hBitmap, sizeof(bm), &bm) ? bm.bmHeight : 0;
}

void CSkinBtn::DrawRoundRect(CDC* pDC, CRect rect, COLORREF cr, int nRadius)
{
    CPen pen(PS_SOLID, 1, cr);
    CPen* oldPen = pDC->SelectObject(&pen);
    CGdiObject* oldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
    pDC->RoundRect(&rect, CPoint(nRadius, nRadius));
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
}

void CSkinBtn::DrawFilledRect(CDC* pDC, CRect rect, COLORREF cr)
{
    CBrush brush(cr);
    pDC->FillRect(&rect, &brush);
}

void CSkinBtn::DrawButtonText(CDC* pDC, CRect rect, CString strText, COLORREF cr)
{
    CFont* oldFont = pDC->SelectObject(&m_font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(cr);
    if (m_hIcon) {
        pDC->DrawText(strText, &rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    } else {
        rect.right -= m_ptText.x;
        pDC->DrawText(strText, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    pDC->SelectObject(oldFont);
}

void CSkinBtn::ChangeWindowRgn(CDC* pDC, COLORREF cr) { CVantorWTS().ChangeWindowRgn(m_hWnd, pDC, cr, kRegionCorner); }

CRect CSkinBtn::GetRectInParent()
{
    CRect rect;
    GetWindowRect(&rect);
    if (CWnd* parent = GetParent()) {
        CRect parentRect;
        parent->GetWindowRect(&parentRect);
        rect.OffsetRect(-parentRect.left, -parentRect.top);
    }
    return rect;
}

// ---- painting

void CSkinBtn::PreSubclassWindow()
{
    SetOwnerDraw(true);
    CButton::PreSubclassWindow();
}

BOOL CSkinBtn::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    m_dcBk.DeleteDC();
    m_dcBk.CreateCompatibleDC(pDC);
    CBitmap background;
    background.CreateCompatibleBitmap(pDC, client.Width(), client.Height());
    // The DC keeps the bitmap it holds selected after the wrapper let go of the handle.
    m_dcBk.SelectObject(&background);
    m_dcBk.BitBlt(0, 0, client.Width(), client.Height(), pDC, 0, 0, SRCCOPY);
    m_bBkCaptured = true;
    SetWindowRgn(::CreateRectRgn(0, 0, client.Width(), client.Height()), TRUE);
    return TRUE;
}

void CSkinBtn::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const UINT state = lpDrawItemStruct->itemState;
    m_nState = 0;
    if (state & ODS_FOCUS) {
        if (state & ODS_SELECTED)
            m_nState = 2;
        else if (m_bHover || ::GetFocus() == m_hWnd)
            m_nState = 1;
    }
    if (state & ODS_DISABLED) {
        m_nState = 3;
        m_bEnabled = false;
    }
    DrawButton();
}

void CSkinBtn::DrawStatePicture(CDC* pDC, HBITMAP hBitmap, const platform::ui::Picture& image, const CRect& rect)
{
    if (hBitmap)
        CVantorWTS().StretchBitmapH(pDC, hBitmap, rect, m_crMask, 255, m_nXPixels);
    else if (image.IsValid())
        image.Draw(pDC->GetSafeHdc(), rect);
}

void CSkinBtn::DrawFront(CDC* pDC, HBITMAP hBitmap, const CRect& client)
{
    if (!hBitmap)
        return;
    CSize size;
    CVantorWTS().GetBitmapSize(hBitmap, size);
    const int left = m_ptFront.x < client.Width() ? m_ptFront.x : 2;
    const int centred = client.Height() / 2 - size.cy / 2;
    CRect rect(left, client.top + (centred > 0 ? centred : 2), 0, 0);
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    if (m_bCheckBox && m_nState <= 2)
        rect.OffsetRect(0, -1);
    DrawBitmap(pDC, hBitmap, rect, kKeyColor);
}

void CSkinBtn::DrawButton()
{
    if (!m_bBkCaptured || !::IsWindow(m_hWnd))
        return;
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* oldBitmap = mem.SelectObject(&canvas);
    mem.BitBlt(0, 0, client.Width(), client.Height(), &m_dcBk, 0, 0, SRCCOPY);

    LOGFONT lf{};
    m_font.GetLogFont(&lf);
    lf.lfUnderline = m_nUnderline != 0 ? 1 : 0;
    lf.lfWeight = m_nWeight;
    if (m_nTextHeight > 0)
        lf.lfHeight = m_nTextHeight;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* oldFont = mem.SelectObject(&font);
    mem.SetBkMode(TRANSPARENT);

    CVantorWTS wts;
    COLORREF textColor = m_crText;
    switch (m_nState) {
    case 1:
        if (m_nFocusFrame) {
            if (m_hBitmapFocus)
                DrawBitmap(&mem, m_hBitmapFocus, client, m_crMask);
            CRect frame = client;
            frame.DeflateRect(1, 1);
            DrawRoundRect(&mem, frame, RGB(255, 255, 255), 5);
        }
        DrawStatePicture(&mem, m_hBitmapHover, m_imgHover, client);
        if (m_hHoverIcon)
            wts.DrawIconW(&mem, m_hHoverIcon, m_rcIcon.left - 1, m_rcIcon.top - 1, m_nIconSize);
        DrawFront(&mem, m_hBitmapFrontHover, client);
        textColor = m_crHoverText;
        break;
    case 2:
    case 3:
        if (m_nState == 2)
            DrawStatePicture(&mem, m_hBitmapDown, m_imgDown, client);
        else
            DrawStatePicture(&mem, m_hBitmapDisable, m_imgDisable, client);
        if (m_hIcon)
            wts.DrawIconW(&mem, m_hIcon, m_rcIcon.left, m_rcIcon.top, m_nIconSize);
        DrawFront(&mem, m_hBitmapFront, client);
        textColor = m_nState == 2 ? m_crHoverText : m_crDisableText;
        break;
    default:
        DrawStatePicture(&mem, m_hBitmapNormal, m_imgNormal, client);
        if (m_hIcon)
            wts.DrawIconW(&mem, m_hIcon, m_rcIcon.left, m_rcIcon.top, m_nIconSize);
        DrawFront(&mem, m_hBitmapFront, client);
        break;
    }

    CString text;
    GetWindowText(text);
    CRect textRect = client;
    textRect.left += m_ptText.x;
    textRect.top += m_ptText.y;
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    if (m_bCheckBox) {
        textRect.left += kCheckTextIndent;
        format |= DT_LEFT;
    } else if (m_bAlignLeft) {
        format |= DT_LEFT;
    } else if (m_bAlignRight) {
        textRect.right -= 5;
        format |= DT_RIGHT;
    } else {
        format |= DT_CENTER;
    }
    mem.SetTextColor(textColor);
    mem.DrawText(text, &textRect, format);

    if (m_bBorder)
        DrawRoundRect(&mem, client, kBorderColor, 4);

    dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(oldFont);
    mem.SelectObject(oldBitmap);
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
