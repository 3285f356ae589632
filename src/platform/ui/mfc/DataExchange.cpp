/*
 * Copies values between dialog controls and variables, reading the controls when
 * m_bSaveAndValidate is true and filling them when it is false. The DDX functions find their
 * control through PrepareCtrl() or PrepareEditCtrl(), which also remember it in the CDataExchange.
 * Fail() uses that memory to put the focus on the offending control and then throws, so nothing
 * after it runs. DDV_MaxChars() depends on the same memory and must directly follow the DDX call
 * for its control.
 */
#include "MfcState.h"

#include <platform/mfc/DataExchange.h>
#include <platform/mfc/MessageBox.h>
#include <platform/mfc/Wnd.h>

#include <charconv>
#include <limits>
#include <string>

using platform::mfc::SetWindowTextIfChanged;
using platform::mfc::WindowText;

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    // Cleared before the lookup, so that a missing control makes Fail() throw without focusing the
    // control of an earlier call.
    m_idLastControl = 0;
    m_bEditLastControl = FALSE;
    HWND control = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    if (control == nullptr)
        Fail();
    m_idLastControl = nIDC;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND control = PrepareCtrl(nIDC);
    // Set after PrepareCtrl(), which resets the flag.
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail()
{
    // Focus moves only while reading, when the operator has input to correct. For an edit control
    // all the text is selected as well, ready to be typed over.
    if (m_bSaveAndValidate && m_idLastControl != 0) {
        HWND control = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), m_idLastControl);
        ::SetFocus(control);
        if (m_bEditLastControl)
            ::SendMessageW(control, EM_SETSEL, 0, -1);
    }
    throw platform::mfc::DataExchangeFailure{};
}

namespace {

// The text as plain ASCII without the blanks around it; empty when it holds
// anything else, which no number does.
std::string NumberText(const CString& text)
{
    CString trimmed(text);
    trimmed.Trim();
    std::string ascii;
    for (int i = 0; i < trimmed.GetLength(); ++i) {
        const char16_t ch = trimmed[i];
        // A full-width digit from an input method lands here too: the result is empty and
        // ParseWhole() refuses it.
        if (ch > 0x7F)
            return std::string();
        ascii.push_back(static_cast<char>(ch));
    }
    return ascii;
}

// The whole text has to be one number. "12a" fails because parsing ends before the last character,
// and a value too large for T fails through the error code.
template <typename T>
bool ParseWhole(const std::string& text, T& value)
{
    if (text.empty())
        return false;
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars() takes no leading plus, so one is skipped: "+5" gives 5. In "+-5" the plus
    // stays and the parse fails, as it does for a lone "+".
    if (*first == '+' && last - first > 1 && first[1] != '-' && first[1] != '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
}

// Reading a number that is none: tell the operator and fail at the control.
void FailNumber(CDataExchange* pDX, const char16_t* prompt)
{
    AfxMessageBox(prompt, MB_ICONEXCLAMATION);
    pDX->Fail();
}

bool IsDropDownList(HWND combo)
{
    // The combo box kind is a two-bit number with CBS_DROPDOWNLIST as 3, so both bits are
    // compared; testing one bit would accept another kind as well.
    return (::GetWindowLongPtrW(combo, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST;
}

} // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // Attaching happens once, on the first exchange in either direction; later exchanges leave the
    // attached control alone.
    if (rControl.m_hWnd != nullptr)
        return;
    HWND control = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(control))
        pDX->Fail();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(control);
    else
        SetWindowTextIfChanged(control, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        int parsed = 0;
        if (!ParseWhole(NumberText(WindowText(control)), parsed))
            FailNumber(pDX, u"请输入一个整数。");
        // Reached only after a successful parse, since FailNumber() throws; a bad entry leaves the
        // caller's value as it was.
        value = parsed;
    } else {
        CString text;
        text.Format(u"%d", value);
        SetWindowTextIfChanged(control, text);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double parsed = 0;
        if (!ParseWhole(NumberText(WindowText(control)), parsed))
            FailNumber(pDX, u"请输入一个数字。");
        value = parsed;
    } else {
        CString text;
        // digits10 is 15 for a double, so 0.1 is shown as 0.1 and not as 0.10000000000000001.
        text.Format(u"%.*g", std::numeric_limits<double>::digits10, value);
        SetWindowTextIfChanged(control, text);
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessageW(control, BM_GETCHECK, 0, 0));
    } else {
        // The correction goes into the caller's variable too, since value is a reference.
        if (value < BST_UNCHECKED || value > BST_INDETERMINATE)
            value = BST_UNCHECKED;
        ::SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

// The value is the zero-based position among the group's radio buttons, or -1 when none is
// checked. In a group of radio, label, radio, the second radio is index 1 because the label is not
// counted.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The group runs from nIDC to the next control with WS_GROUP; only its
    // radio buttons count.
    int index = 0;
    do {
        const auto style = static_cast<DWORD>(::GetWindowLongPtrW(control, GWL_STYLE));
        const DWORD kind = style & BS_TYPEMASK;
        const bool radio = platform::mfc::HasClassName(control, u"BUTTON") &&
                           (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON ||
                            (::SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0);
        if (radio) {
            if (pDX->m_bSaveAndValidate) {
                // The test for -1 keeps the first checked button if several are checked.
                if (value == -1 && ::SendMessageW(control, BM_GETCHECK, 0, 0) != BST_UNCHECKED)
                    value = index;
            } else {
                ::SendMessageW(control, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            ++index;
        }
        // Moving on before WS_GROUP is tested lets the first control carry that style itself
        // without ending the loop at once.
        control = ::GetWindow(control, GW_HWNDNEXT);
    } while (control != nullptr && (::GetWindowLongPtrW(control, GWL_STYLE) & WS_GROUP) == 0);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND control = pDX->PrepareCtrl(nIDC);
    // With nothing selected CB_GETCURSEL gives CB_ERR, so index becomes -1; sending -1 back clears
    // the selection.
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(control, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        if (!IsDropDownList(control)) {
            value = WindowText(control);
            return;
        }
        const LRESULT selected = ::SendMessageW(control, CB_GETCURSEL, 0, 0);
        // Without a selection the length is not asked for, and both failures end in an empty
        // value.
        const LRESULT length = selected == CB_ERR ? CB_ERR : ::SendMessageW(control, CB_GETLBTEXTLEN, selected, 0);
        if (length == CB_ERR) {
            value.Empty();
            return;
        }
        // One unit more than the length, for the terminator that CB_GETLBTEXT writes.
        std::u16string buffer(static_cast<std::size_t>(length) + 1, u'\0');
        const LRESULT copied = ::SendMessageW(control, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(buffer.data()));
        // The count actually copied sets the length, since CB_GETLBTEXTLEN may report more than
        // the text needs; an error gives an empty string.
        value = CString(buffer.data(), copied > 0 ? static_cast<int>(copied) : 0);
    } else if (::SendMessageW(control, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())) ==
               CB_ERR) {
        // No item starts with it: an editable combo box shows the text itself.
        if (!IsDropDownList(control))
            SetWindowTextIfChanged(control, value);
    }
}

// Reading checks the length and fails at the control. Filling instead limits what can be typed,
// and only for a control found through PrepareEditCtrl().
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bSaveAndValidate) {
        if (value.GetLength() > nChars) {
            CString prompt;
            prompt.Format(u"请输入不超过 %d 个字符。", nChars);
            AfxMessageBox(prompt, MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        return;
    }
    if (pDX->m_idLastControl == 0 || !pDX->m_bEditLastControl)
        return;
    HWND control = ::GetDlgItem(pDX->m_pDlgWnd->GetSafeHwnd(), pDX->m_idLastControl);
    if (platform::mfc::HasClassName(control, u"EDIT"))
        ::SendMessageW(control, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
    else if (platform::mfc::HasClassName(control, u"COMBOBOX"))
        ::SendMessageW(control, CB_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
}
