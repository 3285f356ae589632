// CNumberEdit: the checked number field.
#include <Widgetry/NumberEdit.h>

#include "NumberRules.h"

#include <platform/CRuntime.h>

namespace {

constexpr UINT kBackspace = 8;
constexpr UINT kIdeographicSpace = 0x3000;
constexpr UINT kFullWidthZero = 0xFF10;
constexpr UINT kFullWidthNine = 0xFF19;
constexpr UINT kFullWidthOffset = 0xFEE0;

} // namespace

BEGIN_MESSAGE_MAP(CNumberEdit, CEdit)
    ON_WM_CHAR()
    ON_CONTROL_REFLECT(EN_KILLFOCUS, &CNumberEdit::OnKillfocus)
    ON_CONTROL_REFLECT(EN_SETFOCUS, &CNumberEdit::OnSetfocus)
    ON_WM_NCPAINT()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CNumberEdit::CNumberEdit() { m_brBack.CreateSolidBrush(RGB(255, 255, 255)); }

CNumberEdit::~CNumberEdit() { m_brBack.DeleteObject(); }

void CNumberEdit::SetWindowTextW(CString strText)
{
    m_strText = strText;
    const int dot = m_strText.Find(u'.');
    if (dot > 0 && dot == m_strText.GetLength() - 1)
        m_strText += u"0";
    CEdit::SetWindowText(m_strText);
}

double CNumberEdit::GetDouble()
{
    GetWindowText(m_strText);
    return wcstod(m_strText.GetString(), nullptr);
}

LONG CNumberEdit::GetLong()
{
    GetWindowText(m_strText);
    return _wtoi(m_strText.GetString());
}

BOOL CNumberEdit::CheckOneMinus(UINT nChar, UINT, UINT, int nStart)
{
    return numberrules::OneMinus(m_strText, nChar, nStart, m_bPositive != FALSE) ? TRUE : FALSE;
}

BOOL CNumberEdit::CheckOneDot(UINT nChar, UINT, UINT, int)
{
    return numberrules::OneDot(m_strText, nChar, m_nDecimalDigits) ? TRUE : FALSE;
}

BOOL CNumberEdit::CheckNumber(UINT nChar, UINT, UINT, int nStart, int nEnd)
{
    return numberrules::Number(m_strText, nChar, nStart, nEnd, m_nDecimalDigits) ? TRUE : FALSE;
}

BOOL CNumberEdit::CheckBeforeDot(UINT nChar, UINT, UINT, int nStart, int)
{
    return numberrules::BeforeDot(m_strText, nChar, nStart, m_nIntegerDigits) ? TRUE : FALSE;
}

int CNumberEdit::GetCaretXPos()
{
    POINT caret{};
    ::GetCaretPos(&caret);
    return (caret.x - caret.y) / 6;
}

void CNumberEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const LPARAM lParam = MAKELPARAM(nRepCnt, nFlags);
    if (nChar == kBackspace) {
        Default();
        return;
    }
    if (nChar == kIdeographicSpace) {
        DefWindowProc(WM_CHAR, u' ', lParam);
        return;
    }
    if (nChar >= kFullWidthZero && nChar <= kFullWidthNine) {
        DefWindowProc(WM_CHAR, nChar - kFullWidthOffset, lParam);
        return;
    }
    int start = 0;
    int end = 0;
    GetSel(start, end);
    CString text;
    GetWindowText(text);
    m_strText = text.Left(start) + text.Mid(end);
    if (CheckOneMinus(nChar, nRepCnt, nFlags, start) && CheckOneDot(nChar, nRepCnt, nFlags, start) &&
        CheckNumber(nChar, nRepCnt, nFlags, start, end) && CheckBeforeDot(nChar, nRepCnt, nFlags, start, end))
        Default();
}

void CNumberEdit::OnSetfocus() { SetSel(0, -1); }

void CNumberEdit::OnKillfocus()
{
    GetWindowText(m_strText);
    const CString text = m_strText;
    if (text.IsEmpty() || text == u"-") {
        SetWindowTextW(CString());
        return;
    }
    const int dot = text.Find(u'.');
    if (dot > 0 && dot == text.GetLength() - 1)
        SetWindowTextW(text + u"0");
    else if (dot <= 0 || text.GetLength() - dot - 1 < m_nDecimalDigits)
        SetWindowTextW(text);
}

void CNumberEdit::OnNcPaint()
{
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(&window);
    window.OffsetRect(-window.left, -window.top);
    CRect inner = window;
    inner.DeflateRect(2, 2);
    dc.ExcludeClipRect(&inner);
    dc.FillSolidRect(&window, m_crFrame);
    CRect ring = window;
    ring.DeflateRect(1, 1);
    dc.FillSolidRect(&ring, RGB(255, 255, 255));
}

HBRUSH CNumberEdit::CtlColor(CDC*, UINT) { return static_cast<HBRUSH>(m_brBack.GetSafeHandle()); }

void CNumberEdit::OnPaint()
{
    CPaintDC dc(this);
    DrawEditBox(&dc);
}

void CNumberEdit::DrawEditBox(CDC* pDC)
{
    CRect window;
    GetWindowRect(&window);
    window.OffsetRect(-window.left, -window.top);
    CBrush frame;
    frame.CreateSolidBrush(m_crFrame);
    pDC->FrameRect(&window, &frame);
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(1, 1);
    pDC->FillSolidRect(&client, RGB(255, 255, 255));
    CString text;
    GetWindowText(text);
    if (GetStyle() & ES_PASSWORD)
        text = CString(GetPasswordChar(), text.GetLength());
    CGdiObject* oldFont = pDC->SelectStockObject(DEFAULT_GUI_FONT);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CRect place = client;
    place.left += 2;
    pDC->DrawText(text, &place, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    pDC->SetBkMode(oldMode);
    if (oldFont)
        pDC->SelectObject(oldFont);
    SetSel(text.GetLength(), text.GetLength());
}
