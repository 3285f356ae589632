// The message box: a dialog built from a template made for the text and the
// buttons, sized to the text as the dialog font measures it.
#include "MfcState.h"

#include <platform/GuiThread.h>
#include <platform/mfc/Dialog.h>
#include <platform/mfc/MessageBox.h>
#include <platform/mfc/WinApp.h>

#include <algorithm>
#include <vector>

namespace {

struct BoxButton {
    int id;
    const char16_t* text;
};

// The list order is the left-to-right order in the box, and the default button is chosen by index
// into it. A type that matches no case gets a lone OK button.
std::vector<BoxButton> ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{IDOK, u"确定"}, {IDCANCEL, u"取消"}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, u"中止(&A)"}, {IDRETRY, u"重试(&R)"}, {IDIGNORE, u"忽略(&I)"}};
    case MB_YESNOCANCEL:
        return {{IDYES, u"是(&Y)"}, {IDNO, u"否(&N)"}, {IDCANCEL, u"取消"}};
    case MB_YESNO:
        return {{IDYES, u"是(&Y)"}, {IDNO, u"否(&N)"}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, u"重试(&R)"}, {IDCANCEL, u"取消"}};
    default:
        return {{IDOK, u"确定"}};
    }
}

constexpr const char16_t* kFace = u"宋体";
constexpr int kPoints = 9;
constexpr int kMargin = 10;        // dialog units
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 6;
constexpr int kMaxTextPixels = 420;

// The text's size in dialog units (x pixels = units * 6 / 4, y = units * 13 / 8).
SIZE TextUnits(const CString& text)
{
    // The right edge is the width at which the text wraps. With DT_CALCRECT nothing is drawn; the
    // call shrinks or grows the rectangle to what the text needs.
    RECT bounds{0, 0, kMaxTextPixels, 0};
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ previous = ::SelectObject(screen, platform::mfc::TemplateFont(kFace, kPoints));
    ::DrawTextW(screen, text, -1, &bounds, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    ::SelectObject(screen, previous);
    ::ReleaseDC(nullptr, screen);
    // The minimums keep the static control from getting a zero size when the text is empty.
    const int width = std::max<LONG>(bounds.right - bounds.left, 1);
    const int height = std::max<LONG>(bounds.bottom - bounds.top, 13);
    // Adding 5 and 12 before dividing rounds up, so the control is not a pixel too small for its
    // text: 100 pixels wide gives 405 / 6 = 67 units, and 26 high gives 220 / 13 = 16.
    return SIZE{(width * 4 + 5) / 6, (height * 8 + 12) / 13};
}

platform::DialogTemplate BoxTemplate(const CString& text, const CString& caption, const std::vector<BoxButton>& buttons,
                                     int defaultIndex)
{
    const SIZE textSize = TextUnits(text);
    const int count = static_cast<int>(buttons.size());
    // Three buttons need 3 * 50 + 2 * 6 = 162 units; the box is as wide as the wider of this row
    // and the text, plus both margins.
    const int row = count * kButtonWidth + (count - 1) * kButtonGap;
    const int width = std::max<int>(textSize.cx, row) + 2 * kMargin;
    // One 13-pixel line of text is 8 units high, so the buttons start at 28 and the box is 28 + 14
    // + 8 = 50 units high.
    const int buttonTop = kMargin + textSize.cy + kMargin;

    platform::DialogTemplate box;
    box.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
    box.cx = width;
    box.cy = buttonTop + kButtonHeight + kMargin - 2;
    box.caption = caption.str();
    box.fontName = kFace;
    box.fontSize = kPoints;
    // SS_NOPREFIX shows an ampersand in the text as it is, matching the DT_NOPREFIX used when the
    // text was measured.
    box.items.push_back({-1, u"STATIC", text.str(), SS_LEFT | SS_NOPREFIX | WS_VISIBLE, 0, kMargin, kMargin,
                         textSize.cx, textSize.cy});
    int x = (width - row) / 2;
    for (int i = 0; i < count; ++i) {
        DWORD style = (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP | WS_VISIBLE;
        // The group starts at the first button, so the arrow keys move among the buttons.
        if (i == 0)
            style |= WS_GROUP;
        box.items.push_back({buttons[i].id, u"BUTTON", buttons[i].text, style, 0, x, buttonTop, kButtonWidth, kButtonHeight});
        x += kButtonWidth + kButtonGap;
    }
    return box;
}

// Ends with the id of the button chosen. The default index must lie within the button list, which
// ShowMessageBox sees to.
class CMessageBoxDialog : public CDialog {
public:
    CMessageBoxDialog(std::vector<BoxButton> buttons, int defaultIndex)
        : m_buttons(std::move(buttons)), m_nDefault(defaultIndex)
    {
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        const int id = m_buttons[static_cast<std::size_t>(m_nDefault)].id;
        SetDefID(static_cast<UINT>(id));
        GotoDlgCtrl(GetDlgItem(id));
        // FALSE says the focus is already set; TRUE would let the dialog move it to the first tab
        // stop.
        return FALSE;
    }

    // Goes through OnButton, so an IDOK in a box without an OK button, such as Yes/No, ends
    // nothing.
    void OnOK() override { OnButton(IDOK); }

    // Escape (and the title bar's close) answer IDCANCEL where there is a
    // cancel button, IDOK for a lone OK button, and do nothing otherwise.
    void OnCancel() override
    {
        if (Has(IDCANCEL))
            EndDialog(IDCANCEL);
        else if (m_buttons.size() == 1 && m_buttons[0].id == IDOK)
            EndDialog(IDOK);
    }

protected:
    afx_msg void OnButton(UINT id)
    {
        if (id == IDCANCEL)
            OnCancel();
        else if (Has(static_cast<int>(id)))
            EndDialog(static_cast<int>(id));
    }

    DECLARE_MESSAGE_MAP()

private:
    bool Has(int id) const
    {
        return std::any_of(m_buttons.begin(), m_buttons.end(), [id](const BoxButton& b) { return b.id == id; });
    }

    std::vector<BoxButton> m_buttons;
    int m_nDefault;
};

// The range runs over the ids 1 to 7, which takes in each id that ButtonsOf hands out.
BEGIN_MESSAGE_MAP(CMessageBoxDialog, CDialog)
    ON_COMMAND_RANGE(IDOK, IDNO, &CMessageBoxDialog::OnButton)
END_MESSAGE_MAP()

} // namespace

namespace platform::mfc {

int ShowMessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type)
{
    int result = 0;
    // The lambda writes result and reads the arguments by reference, so the call must not return
    // before it has run.
    platform::SendToGuiThread([&] {
        std::vector<BoxButton> buttons = ButtonsOf(type);
        const int count = static_cast<int>(buttons.size());
        // MB_DEFBUTTON2 (0x100) gives index 1. MB_DEFBUTTON3 gives 2, which in a two-button box is
        // cut to 1, the last button.
        const int defaultIndex = std::min<int>(static_cast<int>((type & MB_DEFMASK) >> 8), count - 1);
        // Only a null caption is replaced by the application name; an empty one stays empty.
        const CString title = caption != nullptr ? CString(caption) : CString(AfxGetAppName());
        CMessageBoxDialog box(buttons, defaultIndex);
        box.InitModalIndirect(BoxTemplate(CString(text), title, buttons, defaultIndex), CWnd::FromHandle(owner));
        const INT_PTR answer = box.DoModal();
        // A dialog that could not run answers zero or less, which callers see as 0.
        result = answer > 0 ? static_cast<int>(answer) : 0;
    });
    return result;
}

} // namespace platform::mfc

int MessageBoxW(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type)
{
    return platform::mfc::ShowMessageBox(owner, text, caption, type);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    return platform::mfc::ShowMessageBox(nullptr, lpszText, nullptr, nType);
}
