// CMyStatic: attachment, setters, hyperlink and the message handlers; the
// painting is in MyStaticDraw.cpp.
#include <Widgetry/MyStatic.h>

#include <platform/CRuntime.h>
#include <platform/Process.h>

namespace {

constexpr const char16_t* kMarkImage = u"\\skin2\\main\\Pic_std_Notnull.bmp";
constexpr const char16_t* kMailPrefix = u"mailto:";

LOGFONT LabelFont(int nHeight, int nWidth, int nWeight)
{
    LOGFONT font{};
    font.lfHeight = nHeight;
    font.lfWidth = nWidth;
    font.lfWeight = nWeight;
    font.lfCharSet = ANSI_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = FF_SWISS;
    wcsncpy_s(font.lfFaceName, u"宋体", _TRUNCATE);
    return font;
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

} // namespace

IMPLEMENT_DYNAMIC(CMyStatic, CStatic)

BEGIN_MESSAGE_MAP(CMyStatic, CStatic)
    ON_WM_PAINT()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_SETTEXT, &CMyStatic::OnSetText)
    ON_WM_TIMER()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CMyStatic::CMyStatic()
{
    SetDefaultCursor();
    loadImageFile();
}

CMyStatic::~CMyStatic()
{
    DeleteBitmap(m_hBkBitmap);
    DeleteBitmap(m_hNotNullBitmap);
    SetLinkCursor(nullptr);
    if (::IsWindow(m_ToolTip.m_hWnd))
        m_ToolTip.DestroyWindow();
}

void CMyStatic::loadImageFile()
{
    DeleteBitmap(m_hNotNullBitmap);
    m_hNotNullBitmap = m_wts.LoadImageFile(m_wts.GetWorkPath(0) + kMarkImage);
}

void CMyStatic::SetDefaultCursor()
{
    SetLinkCursor(SystemHand());
}

// The label owns its link cursor; the system's hand is shared and never destroyed.
void CMyStatic::SetLinkCursor(HCURSOR hCursor)
{
    if (m_hHyCursor && m_hHyCursor != hCursor && m_hHyCursor != SystemHand())
        ::DestroyCursor(m_hHyCursor);
    m_hHyCursor = hCursor;
}

void CMyStatic::PreSubclassWindow()
{
    ModifyStyle(0, SS_NOTIFY);
    const LOGFONT font = LabelFont(12, 0, FW_NORMAL);
    m_font.CreateFontIndirect(&font);
    SetFont(&m_font, TRUE);
    m_fontHover.CreateFontIndirect(&font);
    m_ToolTip.Create(this, FALSE);
    m_ToolTip.AddTool(this, m_strHyLink);
    GetWindowText(m_strLastText);
    CStatic::PreSubclassWindow();
}

// ---- fonts

void CMyStatic::ReplaceFont(const LOGFONT& font)
{
    m_font.CreateFontIndirect(&font);
    if (::IsWindow(m_hWnd))
        SetFont(&m_font, TRUE);
}

void CMyStatic::SetTextFont(CFont* pFont)
{
    if (!pFont)
        return;
    SetTextFont(*pFont);
}

void CMyStatic::SetTextFont(const CFont& font)
{
    LOGFONT description{};
    if (font.GetLogFont(&description) == 0)
        return;
    ReplaceFont(description);
}

int CMyStatic::SetFontName(CString strFace)
{
    LOGFONT font{};
    if (!m_font.m_hObject || m_font.GetLogFont(&font) == 0)
        return 0;
    wcsncpy_s(font.lfFaceName, strFace, _TRUNCATE);
    ReplaceFont(font);
    return 1;
}

int CMyStatic::SetFontSize(int nHeight, int nWidth, int bBold, int)
{
    if (!m_font.m_hObject)
        return 0;
    ReplaceFont(LabelFont(nHeight, nWidth, bBold ? FW_BOLD : FW_NORMAL));
    return 1;
}

// ---- styles and progress

void CMyStatic::SetStyle(DWORD dwStyle, CString strCaption)
{
    m_dwStyle = dwStyle;
    if (dwStyle == 2)
        m_strProgressCaption = strCaption;
}

void CMyStatic::SetProgressStyle(COLORREF crText)
{
    m_dwStyle = 2;
    if (crText)
        m_crText = crText;
}

void CMyStatic::SetGroupBoxStyle(COLORREF crText, COLORREF crBackground, COLORREF crFrame, int bRounded)
{
    if (crText)
        m_crText = crText;
    if (crBackground)
        m_crBackground = crBackground;
    if (crFrame)
        m_crFrame = crFrame;
    m_bRoundFrame = bRounded;
    m_dwStyle = 1;
}

void CMyStatic::Repaint()
{
    if (::IsWindow(m_hWnd))
        Invalidate(FALSE);
}

void CMyStatic::SetPos(int nPos)
{
    if (nPos < 0 || nPos > 100)
        return;
    m_nPos = nPos;
    Repaint();
}

void CMyStatic::Step(int nDelta)
{
    if (m_nPos >= 100)
        return;
    if (nDelta >= 0 && nDelta <= 100)
        m_nPos += nDelta;
    if (m_nPos > 100)
        m_nPos = 100;
    Repaint();
}

// ---- hyperlink

void CMyStatic::SetHyLink(CString strUrl)
{
    m_strHyLink = strUrl;
    m_bHyLink = 1;
}

int CMyStatic::SetPostMail(CString strAddress)
{
    CString prefix = strAddress.Left(7);
    prefix.MakeLower();
    m_strHyLink = prefix == kMailPrefix ? strAddress : CString(kMailPrefix) + strAddress;
    if (strAddress.Find(u'@') < 0) {
        m_bHyLink = 0;
        m_strHyLink.Empty();
        return 0;
    }
    m_bHyLink = 1;
    return 1;
}

void CMyStatic::SetHyLinkToolTip(CString strTip)
{
    if (!strTip.IsEmpty())
        m_strHyLinkTip = strTip;
}

int CMyStatic::SetHyLinkCursor(HICON hCursor)
{
    if (hCursor) {
        SetLinkCursor(hCursor);
        return 1;
    }
    if (!m_hHyCursor)
        SetDefaultCursor();
    return 0;
}

int CMyStatic::SetHyLinkCursor(UINT nResourceId)
{
    if (nResourceId == 0)
        return 0;
    HCURSOR cursor = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCE(nResourceId));
    if (!cursor)
        return 0;
    SetLinkCursor(cursor);
    return 1;
}

// ---- background bitmap

void CMyStatic::SetBkBitmap(HBITMAP hBitmap, COLORREF crTransparent)
{
    if (!hBitmap)
        return;
    if (hBitmap != m_hBkBitmap)
        DeleteBitmap(m_hBkBitmap);
    m_hBkBitmap = hBitmap;
    m_crBkTransparent = crTransparent;
}

void CMyStatic::SetBkBitmap(UINT nResourceId, HINSTANCE hInstance, COLORREF crTransparent)
{
    SetBkBitmap(::LoadBitmapW(hInstance, MAKEINTRESOURCE(nResourceId)), crTransparent);
}

int CMyStatic::SetBkBitmap(LPCWSTR lpszPath, COLORREF crTransparent)
{
    if (!lpszPath)
        return 0;
    auto bitmap = static_cast<HBITMAP>(::LoadImageW(nullptr, lpszPath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    if (!bitmap)
        return 0;
    SetBkBitmap(bitmap, crTransparent);
    return 1;
}

// ---- position and repaint

void CMyStatic::StaticUpdata()
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    CRect place;
    GetWindowRect(&place);
    parent->ScreenToClient(&place);
    parent->InvalidateRect(&place, FALSE);
}

void CMyStatic::DrawWindow()
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    CRect place;
    GetWindowRect(&place);
    parent->ScreenToClient(&place);
    MoveWindow(&place, TRUE);
}

void CMyStatic::ShowWindowPos(int x, int y)
{
    CRect client;
    GetClientRect(&client);
    SetWindowPos(nullptr, x, y, client.Width(), client.Height(), SWP_NOZORDER);
}

HBITMAP CMyStatic::GetBackBitmap()
{
    return m_wts.GetBackBitmap(m_hWnd);
}

// ---- messages

void CMyStatic::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bHyLink && !m_strHyLink.IsEmpty()) {
        m_bHover = FALSE;
        ::ShellExecuteW(m_hWnd, u"open", m_strHyLink, nullptr, nullptr, SW_SHOWNORMAL);
    }
    CStatic::OnLButtonUp(nFlags, point);
}

void CMyStatic::OnMouseMove(UINT nFlags, CPoint point)
{
    CStatic::OnMouseMove(nFlags, point);
    if (m_bHyLink) {
        m_ToolTip.UpdateTipText(m_strHyLinkTip.IsEmpty() ? m_strHyLink : m_strHyLinkTip, this);
        ::SetCursor(m_hHyCursor);
    }
    if (m_bHover) {
        CRect client;
        GetClientRect(&client);
        if (client.PtInRect(point))
            return;
        m_bHover = FALSE;
    } else {
        m_bHover = TRUE;
    }
    Invalidate(FALSE);
}

void CMyStatic::OnTimer(UINT_PTR nIDEvent)
{
    CString text;
    GetWindowText(text);
    if (text != m_strLastText) {
        m_strLastText = text;
        Invalidate(FALSE);
    }
    CStatic::OnTimer(nIDEvent);
}

LRESULT CMyStatic::OnSetText(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    Invalidate(FALSE);
    return result;
}

HBRUSH CMyStatic::CtlColor(CDC* pDC, UINT)
{
    pDC->SetTextColor(m_bHyLink && m_bHover ? m_crHyText : m_crText);
    pDC->SetBkMode(m_nTextMode);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

BOOL CMyStatic::PreTranslateMessage(MSG* pMsg)
{
    m_ToolTip.RelayEvent(pMsg);
    return CStatic::PreTranslateMessage(pMsg);
}
