// CSkinEdit: the cue text, typing, the length limit and the numeric mode.
// The frame and the hover fade are in SkinEditFrame.cpp.
#include <Widgetry/SkinEdit.h>

#include "NumberRules.h"

#include <platform/CRuntime.h>

namespace {

constexpr UINT kBackspace = 8;
constexpr int kMaxDecimals = 8;
// The value's text on leaving the field, by its decimal places (1 to 8).
constexpr const char16_t* kValueFormats[] = {u"%.2f", u"%.1f", u"%.2f", u"%.3f", u"%.4f",
                                             u"%.5f", u"%.6f", u"%.7f", u"%.8f"};

// "12." -> "12.0", ".5" -> "0.5"; a lone dot only gets the trailing "0".
CString CompleteDot(const CString& text)
{
    const int dot = text.Find(u'.');
    if (dot == 0 && text.GetLength() > 1)
        return u"0" + text;
    // The dot >= 0 test also guards empty text, where Find gives -1 and GetLength() - 1 is -1 too;
    // without it an empty string would become "0".
    if (dot >= 0 && dot == text.GetLength() - 1)
        return text + u"0";
    return text;
}

// Checks character by character: digits, dots, and a sign in first place, so "-3.5" passes and
// "3-5" does not. Empty text passes because the loop body does not run, and that is what lets
// WriteCue(u"") clear a numeric field.
bool IsNumberText(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        const char16_t c = text[i];
        const bool sign = i == 0 && (c == u'+' || c == u'-');
        if (!(c >= u'0' && c <= u'9') && c != u'.' && !sign)
            return false;
    }
    return true;
}

} // namespace

IMPLEMENT_DYNAMIC(CSkinEdit, CEdit)

BEGIN_MESSAGE_MAP(CSkinEdit, CEdit)
    ON_WM_NCPAINT()
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(WM_MOUSELEAVE, &CSkinEdit::OnMouseLeave)
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_WM_KILLFOCUS()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_SETTEXT, &CSkinEdit::OnSetText)
    ON_WM_MOVE()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_VSCROLL()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CSkinEdit::CSkinEdit() = default;

CSkinEdit::~CSkinEdit() { m_brText.DeleteObject(); }

void CSkinEdit::PreSubclassWindow()
{
    const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE));
    // ES_NUMBER makes the edit control take digits alone, which would shut out the sign and the
    // dot. The style is traded for the class's own checks, with two decimals to start with.
    if (style & ES_NUMBER) {
        ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(style & ~ES_NUMBER));
        EnableOnlyDigitalInput(TRUE, 2);
    }
    CEdit::PreSubclassWindow();
}

void CSkinEdit::SetTips(CString strTips)
{
    if (strTips.IsEmpty())
        return;
    m_strTips = strTips;
    WriteCue(m_strTips);
    // Set after WriteCue, because the WM_SETTEXT it causes reaches OnSetText, which clears this
    // flag.
    m_bShowTips = TRUE;
    if (::IsWindow(m_hWnd))
        Invalidate(TRUE);
}

void CSkinEdit::EnableOnlyDigitalInput(BOOL bNumeric, int nDecimals)
{
    m_bNumeric = bNumeric;
    // The cap is the last index of kValueFormats: 12 becomes 8. Zero or less switches off the
    // reformatting in OnKillFocus.
    m_nDecimals = nDecimals > kMaxDecimals ? kMaxDecimals : nDecimals;
}

void CSkinEdit::SetTextColor(COLORREF crText, COLORREF crBackground)
{
    m_crText = crText;
    // Zero means "keep the present background", so black cannot be chosen through this call.
    if (crBackground != 0)
        m_crBackground = crBackground;
}

void CSkinEdit::SetBorderStyles(COLORREF crNormal, COLORREF crHover, int nStyle)
{
    m_crBorder = crNormal;
    m_crHoverBorder = crHover;
    m_nBorderStyle = nStyle;
}

// In numeric mode a text is taken or refused as a whole: "12a" leaves the field as it was, "12."
// is stored as "12.0". Null counts as empty text.
void CSkinEdit::SetWindowTextW(LPCWSTR lpszText)
{
    CString text(lpszText ? lpszText : u"");
    if (m_bNumeric) {
        if (!IsNumberText(text))
            return;
        text = CompleteDot(text);
    }
    CEdit::SetWindowText(text);
}

void CSkinEdit::WriteCue(LPCWSTR lpszText)
{
    const BOOL bWas = m_bWritingCue;
    m_bWritingCue = TRUE;
    SetWindowTextW(lpszText);
    m_bWritingCue = bWas;
}

double CSkinEdit::GetValue()
{
    CString text;
    GetWindowText(text);
    return wcstod(text.GetString(), nullptr);
}

int CSkinEdit::GetValueInt()
{
    CString text;
    GetWindowText(text);
    // _wtoi stops at the dot, so "12.7" gives 12: the fraction is cut, not rounded.
    return _wtoi(text.GetString());
}

void CSkinEdit::SetBkground(CDC*) {}

LRESULT CSkinEdit::OnSetText(WPARAM, LPARAM)
{
    // New text ends the cue state. Code that writes the cue and wants the flag must set it after
    // the write.
    m_bShowTips = FALSE;
    return Default();
}

void CSkinEdit::OnSetFocus(CWnd* pOldWnd)
{
    CString text;
    GetWindowText(text);
    if (!m_strTips.IsEmpty() && text == m_strTips) {
        // Must come before WriteCue: OnNcPaint puts the cue back into an empty field unless
        // m_bTyping is set.
        m_bTyping = TRUE;
        m_crText = RGB(0, 0, 0);
        WriteCue(u"");
    }
    CEdit::OnSetFocus(pOldWnd);
}

void CSkinEdit::OnKillFocus(CWnd* pNewWnd)
{
    m_bTyping = FALSE;
    CString text;
    GetWindowText(text);
    if (!m_strTips.IsEmpty() && text.IsEmpty()) {
        WriteCue(m_strTips);
        m_bShowTips = TRUE;
    }
    if (m_bNumeric) {
        // Read again, since the cue may have been written just above.
        GetWindowText(text);
        if (text == u"+" || text == u"-" || text == u".") {
            SetWindowTextW(u"0");
        } else {
            const CString completed = text.IsEmpty() ? CString(u"0") : CompleteDot(text);
            if (completed != text)
                SetWindowTextW(completed);
            if (m_nDecimals > 0) {
                CString value;
                // Rewrites the text with a fixed number of places: with two decimals, "5" becomes
                // "5.00" and "12." goes through "12.0" to "12.00".
                value.Format(kValueFormats[m_nDecimals <= kMaxDecimals ? m_nDecimals : 0], GetValue());
                SetWindowTextW(value);
            }
        }
    }
    CEdit::OnKillFocus(pNewWnd);
}

void CSkinEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CString before;
    GetWindowText(before);
    // Covers a cue that is still there when typing starts. With no cue set, an empty field matches
    // as well, and the write then changes nothing.
    if (before == m_strTips) {
        m_bTyping = TRUE;
        WriteCue(u"");
    }
    if ((GetStyle() & ES_READONLY) && (nChar == 13 || nChar == 37 || nChar == 39)) {
        Default();
        return;
    }
    int start = 0;
    int end = 0;
    GetSel(start, end);
    const bool selected = start != end;
    // With a limit of 5 and "12345" in the field, a "6" is dropped here. Backspace shortens the
    // text, and a character typed over a selection replaces it, so both go on; the dot goes on too
    // and is left to the later checks.
    if (m_nTextLimit > 0 && before.GetLength() >= m_nTextLimit && nChar != kBackspace && nChar != u'.' && !selected)
        return;
    if (!m_bNumeric) {
        Default();
        RedrawNow();
        return;
    }
    if (CheckNumber(nChar, nRepCnt, nFlags, start, end)) {
        Default();
        return;
    }
    CString text;
    GetWindowText(text);
    // A sign that CheckNumber refused gets a second chance: it is let in if the text has no sign
    // yet and the caret is at the start or something is selected. In "-5" a further "+" is
    // dropped.
    const bool signed_ = text.Find(u'+') >= 0 || text.Find(u'-') >= 0;
    if ((nChar == u'+' || nChar == u'-') && !signed_ && (text.IsEmpty() || selected || start == 0))
        Default();
}

// Backspace passes at once. For other characters the rules see the text as it stands before the
// insertion, and the first refusal ends the test.
BOOL CSkinEdit::CheckNumber(UINT nChar, UINT nRepCnt, UINT nFlags, int nStart, int nEnd)
{
    if (nChar == kBackspace)
        return TRUE;
    if (!CheckOneMinus(nChar, nRepCnt, nFlags, nStart) || !CheckOneDot(nChar, nRepCnt, nFlags, nStart) ||
        !CheckBeforeDot(nChar, nRepCnt, nFlags, nStart, nEnd))
        return FALSE;
    CString text;
    GetWindowText(text);
    return numberrules::Number(text, nChar, nStart, nEnd, m_nDecimals) ? TRUE : FALSE;
}

BOOL CSkinEdit::CheckOneMinus(UINT nChar, UINT, UINT, int nStart)
{
    CString text;
    GetWindowText(text);
    return numberrules::OneMinus(text, nChar, nStart, false) ? TRUE : FALSE;
}

BOOL CSkinEdit::CheckOneDot(UINT nChar, UINT, UINT, int)
{
    CString text;
    GetWindowText(text);
    return numberrules::OneDot(text, nChar, m_nDecimals) ? TRUE : FALSE;
}

BOOL CSkinEdit::CheckBeforeDot(UINT nChar, UINT, UINT, int nStart, int)
{
    if (m_nTextLimit <= 0)
        return TRUE;
    CString text;
    GetWindowText(text);
    // The room before the dot is the limit less the decimals: a limit of 10 with 2 decimals passes
    // 8. Without a limit this rule does not apply.
    return numberrules::BeforeDot(text, nChar, nStart, m_nTextLimit - m_nDecimals) ? TRUE : FALSE;
}

void CSkinEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    // The Delete key sends no WM_CHAR, so the redraw in OnChar does not cover it.
    if (nChar == VK_DELETE)
        RedrawNow();
}

void CSkinEdit::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) { CEdit::OnKeyUp(nChar, nRepCnt, nFlags); }

void CSkinEdit::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CEdit::OnVScroll(nSBCode, nPos, pScrollBar);
    RedrawNow();
}

void CSkinEdit::OnSize(UINT nType, int cx, int cy) { CEdit::OnSize(nType, cx, cy); }
