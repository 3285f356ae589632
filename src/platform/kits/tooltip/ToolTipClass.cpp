// The "tooltips_class32" window class (see <platform/ui/ToolTips.h>). The
// class window stays hidden and keeps the tools; the tip itself shows in the
// tooltip kit's popup, which the class makes on the first tip.
#include "../../ui/ControlSupport.h"

#include <platform/kits/PPToolTip.h>
#include <platform/ui/ToolTips.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace platform::kits::tooltip {
namespace {

constexpr UINT_PTR kInitialTimer = 1; // the initial delay over a tool
constexpr UINT_PTR kPollTimer = 2;    // watches the cursor leave the tool
constexpr UINT kInitialMs = 500;
constexpr UINT kPollMs = 100;
constexpr int kTipOffsetY = 20; // the tip opens below the cursor

// A window tool is keyed by its window alone, a rectangle tool by its window and id.
struct ToolKey {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    bool operator==(const ToolKey&) const = default;
};

struct Tool {
    ToolKey key;
    UINT flags = 0;
    HWND hwnd = nullptr; // as given; the rectangle's window for a rectangle tool
    RECT rect{};
    std::u16string text;
    bool callback = false; // LPSTR_TEXTCALLBACK: the text is never known here

    bool IsWindowTool() const { return (flags & TTF_IDISHWND) != 0; }
    HWND Window() const { return IsWindowTool() ? reinterpret_cast<HWND>(key.id) : hwnd; }
};

// Where the tool under the mouse stands: its delay runs, its tip is up (or
// was until the auto-pop time), or a press put it away until the mouse leaves.
enum class Phase { None, Pending, Shown, Dismissed };

struct TipDeleter {
    void operator()(CPPToolTip* tip) const
    {
        if (tip->GetSafeHwnd())
            tip->DestroyWindow();
        delete tip;
    }
};

struct ToolTipState final : ui::ControlState {
    std::vector<Tool> tools;
    bool active = true;
    int maxWidth = -1;
    Phase phase = Phase::None;
    ToolKey current;
    std::u16string shownText; // the text of the tip shown last for the current tool
    std::unique_ptr<CPPToolTip, TipDeleter> popup;
};

ToolTipState* StateOf(HWND hwnd)
{
    ui::WindowRecord* r = ui::Record(hwnd);
    if (!r || !r->cls || r->cls->proc != &ToolTipProc)
        return nullptr;
    return &ui::ControlOf<ToolTipState>(*r);
}

ToolKey KeyOf(const TOOLINFOW& info)
{
    if (info.uFlags & TTF_IDISHWND)
        return {nullptr, info.uId};
    return {info.hwnd, info.uId};
}

Tool* Find(ToolTipState& s, const ToolKey& key)
{
    auto it = std::find_if(s.tools.begin(), s.tools.end(), [&](const Tool& t) { return t.key == key; });
    return it == s.tools.end() ? nullptr : &*it;
}

// The text a TOOLINFO carries. A resource id (a small number in place of the
// text) is not offered and reads as no text, so it is never dereferenced.
void TakeText(Tool& tool, LPCWSTR text)
{
    tool.callback = text == LPSTR_TEXTCALLBACKW;
    const bool usable = !tool.callback && reinterpret_cast<std::uintptr_t>(text) > 0xFFFF;
    tool.text = usable ? std::u16string(text) : std::u16string();
}

void CopyText(const std::u16string& text, LPWSTR out)
{
    if (!out || out == LPSTR_TEXTCALLBACKW)
        return;
    const size_t n = std::min<size_t>(text.size(), TOOLTIP_TEXT_CHARS - 1);
    std::copy_n(text.begin(), n, out);
    out[n] = u'\0';
}

// The first tool that holds a point of a relayed message (client coordinates of hwnd).
const Tool* ToolAt(const ToolTipState& s, HWND hwnd, POINT pt)
{
    for (const Tool& t : s.tools) {
        if (t.IsWindowTool() ? t.Window() == hwnd : (t.hwnd == hwnd && PtInRect(&t.rect, pt)))
            return &t;
    }
    return nullptr;
}

bool CursorOn(const Tool& t)
{
    HWND window = t.Window();
    if (!IsWindow(window))
        return false;
    POINT cursor{};
    GetCursorPos(&cursor);
    if (t.IsWindowTool()) {
        RECT rect{};
        GetWindowRect(window, &rect);
        return PtInRect(&rect, cursor) != FALSE;
    }
    ScreenToClient(window, &cursor);
    return PtInRect(&t.rect, cursor) != FALSE;
}

void HidePopup(ToolTipState& s)
{
    s.shownText.clear();
    if (s.popup && s.popup->GetSafeHwnd())
        s.popup->HideTooltip();
}

void Reset(HWND hwnd, ToolTipState& s)
{
    KillTimer(hwnd, kInitialTimer);
    KillTimer(hwnd, kPollTimer);
    HidePopup(s);
    s.phase = Phase::None;
}

// Shows the text at the cursor; an empty text shows nothing.
void ShowText(HWND hwnd, ToolTipState& s, const std::u16string& text)
{
    HidePopup(s);
    if (text.empty())
        return;
    if (!s.popup) {
        s.popup.reset(new CPPToolTip);
        s.popup->Create(CWnd::FromHandle(GetWindow(hwnd, GW_OWNER)), FALSE);
    }
    if (!s.popup->GetSafeHwnd())
        return;
    s.popup->SetMaxTipWidth(s.maxWidth);
    POINT at{};
    GetCursorPos(&at);
    at.y += kTipOffsetY;
    s.popup->ShowHelpTooltip(&at, EscapeTipText(text).c_str());
    s.shownText = text;
}

void Relay(HWND hwnd, ToolTipState& s, const MSG& msg)
{
    switch (msg.message) {
    case WM_MOUSEMOVE: {
        const POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        const Tool* tool = ToolAt(s, msg.hwnd, pt);
        if (!tool) {
            Reset(hwnd, s);
            return;
        }
        if (s.phase != Phase::None && tool->key == s.current)
            return;
        Reset(hwnd, s);
        s.current = tool->key;
        s.phase = Phase::Pending;
        SetTimer(hwnd, kInitialTimer, kInitialMs, nullptr);
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
        if (s.phase == Phase::None)
            return;
        KillTimer(hwnd, kInitialTimer);
        HidePopup(s);
        s.phase = Phase::Dismissed;
        SetTimer(hwnd, kPollTimer, kPollMs, nullptr);
        return;
    case WM_MOUSELEAVE:
        Reset(hwnd, s);
        return;
    default:
        return;
    }
}

void OnTimer(HWND hwnd, ToolTipState& s, UINT_PTR id)
{
    const Tool* tool = Find(s, s.current);
    if (id == kInitialTimer) {
        KillTimer(hwnd, kInitialTimer);
        if (s.phase != Phase::Pending)
            return;
        if (!tool || !CursorOn(*tool)) {
            Reset(hwnd, s);
            return;
        }
        s.phase = Phase::Shown;
        ShowText(hwnd, s, tool->text);
        SetTimer(hwnd, kPollTimer, kPollMs, nullptr);
        return;
    }
    if (id != kPollTimer)
        return;
    // After the kit's auto-pop time the tip stays down until the mouse leaves
    // the tool or the tool's text changes.
    if (s.phase == Phase::None || !tool || !CursorOn(*tool))
        Reset(hwnd, s);
}

// A tip that shows follows its tool's text at once.
void FollowText(HWND hwnd, ToolTipState& s, const Tool& tool)
{
    if (s.phase == Phase::Shown && s.current == tool.key && tool.text != s.shownText)
        ShowText(hwnd, s, tool.text);
}

// A tool added again is changed in place: controls add their one tool anew on
// every mouse move, and a second entry would never be the one shown.
void AddTool(HWND hwnd, ToolTipState& s, const TOOLINFOW& info)
{
    const ToolKey key = KeyOf(info);
    Tool* tool = Find(s, key);
    if (!tool) {
        s.tools.emplace_back();
        s.tools.back().key = key;
        tool = &s.tools.back();
    }
    tool->flags = info.uFlags;
    tool->hwnd = info.hwnd;
    tool->rect = info.rect;
    TakeText(*tool, info.lpszText);
    FollowText(hwnd, s, *tool);
}

void UpdateText(HWND hwnd, ToolTipState& s, const TOOLINFOW& info)
{
    if (Tool* tool = Find(s, KeyOf(info))) {
        TakeText(*tool, info.lpszText);
        FollowText(hwnd, s, *tool);
    }
}

void DeleteTool(HWND hwnd, ToolTipState& s, const TOOLINFOW& info)
{
    const ToolKey key = KeyOf(info);
    if (s.current == key && s.phase != Phase::None)
        Reset(hwnd, s);
    std::erase_if(s.tools, [&](const Tool& t) { return t.key == key; });
}

BOOL CurrentTool(ToolTipState& s, TOOLINFOW* info)
{
    const bool up = s.phase == Phase::Shown && s.popup && !s.popup->GetShownText().IsEmpty();
    const Tool* tool = up ? Find(s, s.current) : nullptr;
    if (!tool)
        return FALSE;
    if (info) {
        info->uFlags = tool->flags;
        info->hwnd = tool->hwnd;
        info->uId = tool->key.id;
        info->rect = tool->rect;
        CopyText(std::u16string(static_cast<LPCTSTR>(s.popup->GetShownText())), info->lpszText);
    }
    return TRUE;
}

} // namespace

LRESULT ToolTipProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    ToolTipState* s = StateOf(hwnd);
    if (!s)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    auto* info = reinterpret_cast<TOOLINFOW*>(lParam);
    switch (msg) {
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_TIMER:
        OnTimer(hwnd, *s, wParam);
        return 0;
    case WM_DESTROY:
        Reset(hwnd, *s);
        s->popup.reset();
        return 0;
    case TTM_ACTIVATE:
        s->active = wParam != 0;
        if (!s->active)
            Reset(hwnd, *s);
        return 0;
    case TTM_RELAYEVENT:
        if (s->active && lParam)
            Relay(hwnd, *s, *reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(s->tools.size());
    case TTM_SETMAXTIPWIDTH: {
        const int old = s->maxWidth;
        s->maxWidth = static_cast<int>(lParam);
        return old;
    }
    case TTM_GETMAXTIPWIDTH:
        return s->maxWidth;
    case TTM_POP:
        if (s->phase != Phase::None) {
            Reset(hwnd, *s);
            s->phase = Phase::Dismissed;
            SetTimer(hwnd, kPollTimer, kPollMs, nullptr);
        }
        return 0;
    case TTM_ADDTOOLW:
        if (!info)
            return FALSE;
        AddTool(hwnd, *s, *info);
        return TRUE;
    case TTM_DELTOOLW:
        if (info)
            DeleteTool(hwnd, *s, *info);
        return 0;
    case TTM_UPDATETIPTEXTW:
        if (info)
            UpdateText(hwnd, *s, *info);
        return 0;
    case TTM_GETTEXTW:
        if (info) {
            const Tool* tool = Find(*s, KeyOf(*info));
            CopyText(tool ? tool->text : std::u16string(), info->lpszText);
        }
        return 0;
    case TTM_GETCURRENTTOOLW:
        return CurrentTool(*s, info);
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace platform::kits::tooltip
