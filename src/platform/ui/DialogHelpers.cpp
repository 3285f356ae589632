// Dialog item helpers, dialog units and WM_INITDIALOG.
//
// One conversion for the whole program: the base units of the 8-point dialog
// font at 96 DPI (6 x 13), whatever font a template names.
#include "WindowInternals.h"

#include <platform/CString.h>

#include <cstdint>
#include <platform/LastError.h>

#include <string>

namespace platform::ui {
namespace {

// Reads and writes dialog controls by id, mostly by finding the item and sending it the matching
// message, and converts dialog units to pixels with the two fixed base units. SendInitDialog
// starts a dialog: it picks the first tab stop, sends WM_INITDIALOG and then gives that control
// the focus if the answer allows it.
constexpr int kBaseX = 6;
constexpr int kBaseY = 13;

std::u16string ItemText(HWND dialog, int id)
{
    HWND item = GetDlgItem(dialog, id);
    const int length = GetWindowTextLengthW(item);
    // One unit more than the length, for the terminator; the text is then cut to what was really
    // copied.
    std::u16string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, u'\0');
    const int copied = GetWindowTextW(item, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

} // namespace

LRESULT SendInitDialog(HWND dialog, LPARAM param, bool showing)
{
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    const LRESULT result = SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    // Zero means the procedure placed the focus itself. The handler may also have destroyed the
    // control or the dialog.
    if (!result || !IsWindow(first) || !IsWindow(dialog))
        return result;
    // A hidden popup must not take the keyboard from the visible active window;
    // its activation gives the focus (DialogClass's WM_ACTIVATE).
    const WindowRecord* r = Record(dialog);
    if (!showing && r && !r->IsChild() && !IsWindowVisible(dialog))
        return result;
    SetDialogFocus(first);
    return result;
}

} // namespace platform::ui

using namespace platform::ui;

UINT GetDlgItemTextW(HWND dialog, int id, char16_t* buffer, int maxCount)
{
    return static_cast<UINT>(GetWindowTextW(GetDlgItem(dialog, id), buffer, maxCount));
}

BOOL SetDlgItemTextW(HWND dialog, int id, const char16_t* text)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowTextW(item, text) : FALSE;
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return SendMessageW(GetDlgItem(dialog, id), msg, wParam, lParam);
}

LONG GetDialogBaseUnits() { return MAKELONG(kBaseX, kBaseY); }

BOOL MapDialogRect(HWND, RECT* rect)
{
    if (!rect)
        return FALSE;
    // Four horizontal units make one base width and eight vertical units one base height, and
    // MulDiv rounds to nearest: x = 7 gives 42 / 4 = 10.5, so 11, and y = 14 gives 182 / 8 =
    // 22.75, so 23.
    rect->left = MulDiv(rect->left, kBaseX, 4);
    rect->right = MulDiv(rect->right, kBaseX, 4);
    rect->top = MulDiv(rect->top, kBaseY, 8);
    rect->bottom = MulDiv(rect->bottom, kBaseY, 8);
    return TRUE;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item)
        return FALSE;
    SendMessageW(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    return static_cast<UINT>(SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    // Ids without a control are skipped. A checkId outside the range clears the whole group.
    for (int id = firstId; id <= lastId; ++id)
        if (HWND item = GetDlgItem(dialog, id))
            SendMessageW(item, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    // Cleared first, so that each early return reports failure; a result of 0 alone cannot tell
    // failure from a real zero.
    if (translated)
        *translated = FALSE;
    const std::u16string text = ItemText(dialog, id);
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (isSigned && i < text.size() && text[i] == u'-') {
        negative = true;
        ++i;
    }
    if (i == text.size())
        return 0;
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return 0;
        value = value * 10 + static_cast<std::uint64_t>(text[i] - u'0');
        // Checked after every digit, so the 64-bit value cannot overflow however long the text is.
        if (value > 0xFFFFFFFFull)
            return 0;
    }
    // The negative side reaches one further: -2147483648 passes, 2147483648 does not.
    if (isSigned && value > (negative ? 0x80000000ull : 0x7FFFFFFFull))
        return 0;
    if (translated)
        *translated = TRUE;
    // Negative numbers come back as two's complement: "-42" gives 0xFFFFFFD6, to be cast to int by
    // the caller.
    return negative ? static_cast<UINT>(-static_cast<std::int64_t>(value)) : static_cast<UINT>(value);
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    // The same bits read two ways: 0xFFFFFFFF is written as "-1" when signed and "4294967295" when
    // not.
    const std::string digits = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    const std::u16string text(digits.begin(), digits.end());
    return SetDlgItemTextW(dialog, id, text.c_str());
}
