// Window longs (GetWindowLongPtr / SetWindowLongPtr), properties, window texts
// and class names.
#include "GuiCall.h"
#include "HostWidget.h"
#include "WindowInternals.h"

#include <platform/LastError.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace platform::ui {
namespace {

// Set as last error by both GetWindowLongPtrW and SetWindowLongPtrW once no named index, dialog
// field or extra-byte offset matches.
constexpr DWORD kErrorInvalidIndex = 1413;

// Decides how an index outside the named ones is read: as a dialog field here, as an offset into
// the extra bytes for other windows. A record without a class counts as no dialog.
bool IsDialog(const WindowRecord& r) { return r.cls && SameText(r.cls->name, u"#32770"); }

// Hands out the field's address so that one switch serves both reading and writing. Null means the
// index names no dialog field, and the callers then report an invalid index.
LONG_PTR* DialogField(WindowRecord& r, int index)
{
    switch (index) {
    case DWLP_MSGRESULT:
        return &r.msgResult;
    case DWLP_DLGPROC:
        return &r.dlgProc;
    case DWLP_USER:
        return &r.dlgUser;
    default:
        return nullptr;
    }
}

bool ExtraFits(const WindowRecord& r, int index)
{
    // The sign is tested before the cast: -4 as an unsigned size plus 4 wraps round to 0 and would
    // pass. Four bytes of room are enough, so with 8 extra bytes index 4 fits and index 5 does not
    // (5 + 4 = 9).
    return index >= 0 && static_cast<std::size_t>(index) + sizeof(LONG) <= r.extra.size();
}

// The extra bytes at index: a pointer's worth where there is room, else four.
std::size_t ExtraWidth(const WindowRecord& r, int index)
{
    // With 12 extra bytes and 8-byte pointers, index 4 gets eight bytes (4 + 8 = 12) and index 8
    // only four.
    return static_cast<std::size_t>(index) + sizeof(LONG_PTR) <= r.extra.size() ? sizeof(LONG_PTR) : sizeof(LONG);
}

LONG_PTR ReadExtra(const WindowRecord& r, int index)
{
    if (!ExtraFits(r, index))
        return 0;
    // Zeroed first because a four-byte copy fills only part of the value. The copy goes through
    // memcpy since an offset need not be aligned.
    LONG_PTR value = 0;
    std::memcpy(&value, r.extra.data() + index, ExtraWidth(r, index));
    return value;
}

// Has no bounds check of its own; ExtraFits must have accepted the index before this is called.
void WriteExtra(WindowRecord& r, int index, LONG_PTR value)
{
    std::memcpy(r.extra.data() + index, &value, ExtraWidth(r, index));
}

// A window style change: the widget follows what it can show.
DWORD ChangeStyle(HWND hwnd, int index, DWORD wanted)
{
    // Not checked for null: SetWindowLongPtrW has just found this record on the same thread.
    WindowRecord* r = Record(hwnd);
    DWORD& field = index == GWL_STYLE ? r->style : r->exStyle;
    const DWORD old = field;
    STYLESTRUCT change{old, wanted};
    // The window procedure gets a pointer to the structure and may alter styleNew; whatever it
    // leaves there is what gets stored.
    SendMessageW(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    // The procedure may have destroyed the window while handling the message, so the record is
    // looked up afresh and the earlier reference is not used again.
    r = Record(hwnd);
    if (!r)
        return old;
    DWORD& now = index == GWL_STYLE ? r->style : r->exStyle;
    now = change.styleNew;
    if (index == GWL_STYLE) {
        // The exclusive or leaves just the bits that differ, so the widget is touched only on a
        // real change: clearing WS_VISIBLE alone hides it and leaves its enabled state as it was.
        if ((old ^ now) & WS_VISIBLE)
            ApplyVisible(*r, (now & WS_VISIBLE) != 0);
        if ((old ^ now) & WS_DISABLED)
            ApplyEnabled(*r);
    }
    // Restored because the WM_STYLECHANGING handler could have written over it.
    change.styleOld = old;
    SendMessageW(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    return old;
}

// A new owner: the widget becomes a Qt child window of the owner's, which keeps it above.
void ChangeOwner(WindowRecord& r, HWND named)
{
    // A child named as owner stands for its top-level window; a handle without a record leaves the
    // window unowned.
    HWND owner = Record(named) ? GetAncestor(named, GA_ROOT) : nullptr;
    if (owner == r.handle || owner == r.owner)
        return;
    r.owner = owner;
    if (HostWidget* widget = r.widget.data()) {
        // Changing a Qt widget's parent hides it and can move it, so the geometry is saved here
        // and put back, and visibility is applied again from the style.
        const QRect geometry = widget->geometry();
        widget->setParent(HostOf(owner), widget->windowFlags());
        widget->setGeometry(geometry);
        ApplyVisible(r, (r.style & WS_VISIBLE) != 0);
    }
}

// A prop named by an atom (MAKEINTATOM) is named by the atom's text: "#n" for an
// integer atom, the name of a string atom, so that both forms meet.
std::u16string PropKey(const char16_t* name)
{
    const auto value = reinterpret_cast<std::uintptr_t>(name);
    // Below 0x10000 the pointer itself is the atom number and must not be read as text.
    if (value < 0x10000) {
        char16_t text[256] = {};
        const DWORD error = GetLastError(); // a lookup is no failure of the caller's
        const UINT length = GlobalGetAtomNameW(static_cast<ATOM>(value), text, 256);
        SetLastError(error);
        if (length > 0)
            return std::u16string(text, length);
        // An atom with no name to be found falls back to its number: 42 becomes "#42".
        const std::string digits = "#" + std::to_string(value);
        return std::u16string(digits.begin(), digits.end());
    }
    return std::u16string(name);
}

int CopyOut(const std::u16string& text, char16_t* buffer, int maxCount)
{
    if (!buffer || maxCount <= 0)
        return 0;
    // One place is kept for the terminator: a six-character text with maxCount 4 copies three
    // characters and returns 3.
    const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(maxCount - 1));
    std::memcpy(buffer, text.data(), n * sizeof(char16_t));
    buffer[n] = 0;
    return static_cast<int>(n);
}

} // namespace
} // namespace platform::ui

using namespace platform::ui;

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index)
{
    // Zero can be a stored value as well as a failure. The failing paths set the last error, but
    // success does not clear it, so a caller who must tell them apart clears it beforehand.
    return OnGuiThread([&]() -> LONG_PTR {
        WindowRecord* r = Record(hwnd);
        if (!r) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        switch (index) {
        case GWL_WNDPROC:
            return reinterpret_cast<LONG_PTR>(r->proc);
        case GWL_HINSTANCE:
            return 0;
        case GWL_HWNDPARENT:
            return reinterpret_cast<LONG_PTR>(r->IsChild() ? r->parent : r->owner);
        case GWL_STYLE:
            return static_cast<LONG_PTR>(r->style);
        case GWL_EXSTYLE:
            return static_cast<LONG_PTR>(r->exStyle);
        case GWL_ID:
            return r->id;
        case GWLP_USERDATA:
            return r->userData;
        default:
            break;
        }
        // A dialog never falls through to its extra bytes: an index that is no dialog field ends
        // in the error below.
        if (IsDialog(*r)) {
            if (LONG_PTR* field = DialogField(*r, index))
                return *field;
        } else if (ExtraFits(*r, index)) {
            return ReadExtra(*r, index);
        }
        SetLastError(kErrorInvalidIndex);
        return 0;
    });
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value)
{
    return OnGuiThread([&]() -> LONG_PTR {
        WindowRecord* r = Record(hwnd);
        if (!r) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        LONG_PTR old = 0;
        switch (index) {
        case GWL_WNDPROC:
            old = reinterpret_cast<LONG_PTR>(r->proc);
            // Swapped without any message; the returned old procedure lets a subclassing caller
            // pass messages on to it.
            r->proc = reinterpret_cast<WNDPROC>(value);
            return old;
        case GWL_STYLE:
        case GWL_EXSTYLE:
            return static_cast<LONG_PTR>(ChangeStyle(hwnd, index, static_cast<DWORD>(value)));
        case GWL_ID:
            old = r->id;
            r->id = value;
            return old;
        case GWLP_USERDATA:
            old = r->userData;
            r->userData = value;
            return old;
        case GWL_HWNDPARENT:
            // Names the owner of a top-level window; a child keeps its parent.
            old = reinterpret_cast<LONG_PTR>(r->IsChild() ? r->parent : r->owner);
            if (!r->IsChild())
                ChangeOwner(*r, reinterpret_cast<HWND>(value));
            return old;
        default:
            break;
        }
        if (IsDialog(*r)) {
            if (LONG_PTR* field = DialogField(*r, index)) {
                old = *field;
                *field = value;
                return old;
            }
        } else if (ExtraFits(*r, index)) {
            // Read before the write, which covers the same bytes, so the caller gets the previous
            // value.
            old = ReadExtra(*r, index);
            WriteExtra(*r, index, value);
            return old;
        }
        SetLastError(kErrorInvalidIndex);
        return 0;
    });
}

BOOL SetPropW(HWND hwnd, const char16_t* name, HANDLE data)
{
    return OnGuiThread([&]() -> BOOL {
        WindowRecord* r = Record(hwnd);
        if (!r || !name)
            return FALSE;
        const std::u16string key = PropKey(name);
        // An existing entry is overwritten in place, so a name has at most one entry and GetPropW
        // and RemovePropW can stop at the first match.
        for (auto& prop : r->props) {
            if (SameText(prop.first, key)) {
                prop.second = data;
                return TRUE;
            }
        }
        r->props.emplace_back(key, data);
        return TRUE;
    });
}

HANDLE GetPropW(HWND hwnd, const char16_t* name)
{
    return OnGuiThread([&]() -> HANDLE {
        WindowRecord* r = Record(hwnd);
        if (!r || !name)
            return nullptr;
        const std::u16string key = PropKey(name);
        for (const auto& prop : r->props)
            if (SameText(prop.first, key))
                return prop.second;
        return nullptr;
    });
}

HANDLE RemovePropW(HWND hwnd, const char16_t* name)
{
    return OnGuiThread([&]() -> HANDLE {
        WindowRecord* r = Record(hwnd);
        if (!r || !name)
            return nullptr;
        const std::u16string key = PropKey(name);
        for (auto it = r->props.begin(); it != r->props.end(); ++it) {
            if (SameText(it->first, key)) {
                // Taken out before erase invalidates the iterator. The data is handed back to the
                // caller, not released here.
                HANDLE data = it->second;
                r->props.erase(it);
                return data;
            }
        }
        return nullptr;
    });
}

int GetWindowTextW(HWND hwnd, char16_t* buffer, int maxCount)
{
    // Terminated up front, so the caller has an empty string even if the window writes nothing for
    // WM_GETTEXT.
    if (buffer && maxCount > 0)
        buffer[0] = 0;
    if (!buffer || maxCount <= 0)
        return 0;
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                         reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) { return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

BOOL SetWindowTextW(HWND hwnd, const char16_t* text)
{
    if (!IsWindow(hwnd))
        return FALSE;
    return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetClassNameW(HWND hwnd, char16_t* buffer, int maxCount)
{
    return OnGuiThread([&]() -> int {
        WindowRecord* r = Record(hwnd);
        if (!r || !r->cls) {
            // The buffer is emptied on failure too, so the caller does not read stale text.
            if (buffer && maxCount > 0)
                buffer[0] = 0;
            return 0;
        }
        return CopyOut(r->cls->name, buffer, maxCount);
    });
}
