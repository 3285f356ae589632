// The menu module: version class, system answers, process-wide state, and
// its start-up and shut-down (the CSkinMenuHook object).
#include "SkinMenuHook.h"
#include "SkinMenuInternal.h"

#include <platform/Format.h>
#include <platform/GuiThread.h>

#include <memory>

namespace skinmenu {

namespace {

// Holds the process-wide state of the skinned menus, answers their questions about the system, and
// starts and stops the skinning. Starting builds one CSkinMenuHook, whose constructor reads the
// high contrast setting, picks the gradient routine, registers the themes and installs the window
// hook; ending destroys it and undoes the registration. The state outlives the hook object, so the
// version class, the overrides and the pending menu survive a restart. Drawing code reads this
// state through the small getters.
struct ModuleState {
    int versionClass = -1; // -1 = not computed
    BOOL highContrast = FALSE;
    GradientFillEntry gradientFill = nullptr;
    IsThemeActiveEntry themeActive = nullptr;
    HMENU pendingMenu = nullptr;
    DWORD lastMessagePos = 0;
    DWORD lastColorChange = 0;
    SystemOverrides overrides;
    std::unique_ptr<CSkinMenuHook> hook;
};

// A function-local static is built on first use, so callers running during static initialisation
// find it ready.
ModuleState& State()
{
    static ModuleState state;
    return state;
}

BOOL ReadHighContrast()
{
    HIGHCONTRASTW info;
    if (!SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(info), &info, 0))
        return FALSE;
    return (info.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

BOOL CallGradientFill(HDC dc, TRIVERTEX* vertices, ULONG count, void* mesh, ULONG meshCount, ULONG mode)
{
    return ::GradientFill(dc, vertices, count, mesh, meshCount, mode);
}

} // namespace

// The top bit of version selects one of two tables, so 4.10 gives 3 with the bit set and 5 without
// it. Without the bit, 5.0 gives 6 and anything later, such as 5.1 or 6.1, gives 7.
int VersionClassFrom(DWORD version, DWORD major, DWORD minor)
{
    if ((version & 0x80000000) != 0) {
        if (major < 4)
            return 0;
        if (major == 4 && minor == 10)
            return 3;
        if (major == 4 && minor == 90)
            return 4;
        return 2;
    }
    if (major < 4)
        return 1;
    if (major == 4)
        return 5;
    if (major == 5 && minor == 0)
        return 6;
    return 7;
}

int GetWindowsVersionClass()
{
    ModuleState& state = State();
    if (state.versionClass == -1) {
        OSVERSIONINFOW info;
        if (!GetVersionExW(&info))
            ShowLastError();
        state.versionClass = VersionClassFrom(GetVersion(), info.dwMajorVersion, info.dwMinorVersion);
    }
    return state.versionClass;
}

// Replaces the cached class; -1 makes the next query compute it again.
void SetWindowsVersionClass(int versionClass) { State().versionClass = versionClass; }

// A failed query counts as no shadow, and the themes then reserve the larger border.
BOOL IsDropShadowOn()
{
    BOOL on = FALSE;
    if (!SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &on, 0))
        return FALSE;
    return on;
}

LOGFONTW GetMenuFont()
{
    NONCLIENTMETRICSW metrics;
    metrics.cbSize = 504;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
        return metrics.lfMenuFont;
    // Zeroed first, so the two characters written to the face name below are followed by a
    // terminator.
    LOGFONTW font{};
    font.lfHeight = -12;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfFaceName[0] = u'宋';
    font.lfFaceName[1] = u'体';
    return font;
}

void ShowLastError()
{
    // Read before anything else, because later system calls may overwrite the thread's error code.
    const DWORD error = GetLastError();
    if (error == 0)
        return;
    WCHAR buffer[512] = {};
    CString text;
    if (FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, buffer, 512,
                       nullptr) != 0)
        text = buffer;
    else
        text.Format(u"Error message 0x%lx not found", static_cast<unsigned long>(error));
    if (State().overrides.errorBox != nullptr)
        State().overrides.errorBox(text);
    else
        MessageBoxW(nullptr, text, u"Error", MB_ICONINFORMATION);
}

// An explicit biClrUsed wins over the bit depth. With it zero, 8 bits give 256 entries, while 24
// bits give 0, as for a null header.
int GetDibColorCount(const BITMAPINFOHEADER* header)
{
    if (header == nullptr)
        return 0;
    if (header->biClrUsed != 0)
        return static_cast<int>(header->biClrUsed);
    switch (header->biBitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

BOOL IsHighContrast() { return State().highContrast; }
GradientFillEntry GetGradientFillEntry() { return State().gradientFill; }
IsThemeActiveEntry GetIsThemeActiveEntry() { return State().themeActive; }
HMENU GetPendingMenu() { return State().pendingMenu; }
void SetPendingMenu(HMENU hMenu) { State().pendingMenu = hMenu; }
DWORD GetLastMessagePos() { return State().lastMessagePos; }
void SetLastMessagePos(DWORD pos) { State().lastMessagePos = pos; }
DWORD GetLastColorChangeTime() { return State().lastColorChange; }
void SetLastColorChangeTime(DWORD ticks) { State().lastColorChange = ticks; }

CSkinMenu* SkinMenuFromHandle(HMENU hMenu)
{
    if (hMenu == nullptr || !::IsMenu(hMenu))
        return nullptr;
    // Only the permanent map is searched, so no temporary wrapper is made; a menu wrapped by
    // another class gives null.
    return DYNAMIC_DOWNCAST(CSkinMenu, CMenu::FromHandlePermanent(hMenu));
}

COLORREF NearestDesktopColor(COLORREF color)
{
    if (State().overrides.nearestColor != nullptr)
        return State().overrides.nearestColor(color);
    HDC desktop = GetDC(nullptr);
    const COLORREF nearest = GetNearestColor(desktop, color);
    // The desktop DC is borrowed and must be released before returning.
    ReleaseDC(nullptr, desktop);
    return nearest;
}

// Only exact matches are replaced. COLORREF keeps red in the low byte, so 0xCCDCD6 is red D6,
// green DC, blue CC.
COLORREF ReplaceBar2003Color(COLORREF nearest)
{
    switch (nearest) {
    case 0xCCDCD6:
        return 0xAADADA;
    case 0xE6E6E6:
        return 0xE5D7D7;
    case 0xF0C5AC:
        return 0xF5C2A3;
    default:
        return nearest;
    }
}

// The whole set is copied over the old one, so a null member brings back the system's own
// behaviour.
void SetSystemOverrides(const SystemOverrides& overrides) { State().overrides = overrides; }

void StartMenuModule()
{
    if (!State().hook) {
        GetWindowsVersionClass(); // known before the hook object is built
        // The hook member stays null until the constructor has returned, so nothing run from that
        // constructor may call EnsureMenuModule: it would begin a second object.
        State().hook = std::make_unique<CSkinMenuHook>();
    }
}

void EndMenuModule() { State().hook.reset(); }
// A menu made before the application started (a unit test) starts the module itself.
void EnsureMenuModule() { StartMenuModule(); }

namespace {
// The module starts and ends with the application, on the GUI thread.
[[maybe_unused]] const bool g_registered = (AfxRegisterLibraryStartup(StartMenuModule, EndMenuModule), true);
} // namespace

// Rereads high contrast and rebuilds the themes, whose border sizes depend on the shadow setting
// at construction.
void RestartMenuModule()
{
    EndMenuModule();
    StartMenuModule();
}

BOOL IsMenuModuleRunning() { return State().hook != nullptr; }

} // namespace skinmenu

using namespace skinmenu;

CSkinMenuHook::CSkinMenuHook()
{
    ModuleState& state = State();
    state.highContrast = ReadHighContrast();
    // There are no visual themes; the gradient routine is the layer's own.
    state.themeActive = nullptr;
    // With a null entry, DrawGradient falls back to painting bands.
    state.gradientFill = GetWindowsVersionClass() == 3 ? nullptr : &CallGradientFill;

    struct Entry {
        UINT mode;
        bool xp;
        CMenuTheme::MeasureRoutine measure;
        CMenuTheme::DrawRoutine draw;
    };
    const Entry entries[] = {
        {6, false, &CSkinMenu::MeasureItem_Icy, &CSkinMenu::DrawItem_Icy},
        {7, false, &CSkinMenu::MeasureItem_Icy, &CSkinMenu::DrawItem_Icy},
        {0, false, &CSkinMenu::MeasureItem_OldStyle, &CSkinMenu::DrawItem_OldStyle},
        {1, false, &CSkinMenu::MeasureItem_OldStyle, &CSkinMenu::DrawItem_OldStyle},
        {2, true, &CSkinMenu::MeasureItem_WinXP, &CSkinMenu::DrawItem_WinXP},
        {3, true, &CSkinMenu::MeasureItem_WinXP, &CSkinMenu::DrawItem_WinXP},
        {8, true, &CSkinMenu::MeasureItem_WinXP, &CSkinMenu::DrawItem_XP_2003},
        {9, true, &CSkinMenu::MeasureItem_WinXP, &CSkinMenu::DrawItem_XP_2003},
        {4, false, &CSkinMenu::MeasureItem_OldStyle, &CSkinMenu::DrawItem_SpecialStyle},
        {5, false, &CSkinMenu::MeasureItem_OldStyle, &CSkinMenu::DrawItem_SpecialStyle},
    };
    for (const Entry& entry : entries) {
        // Even modes get style bit 0x1, which makes DrawsFrame true; so 2 and 3 share their
        // routines and differ in the frame.
        const DWORD flags = entry.mode % 2 == 0 ? 0x1 : 0x0;
        CMenuTheme* theme =
            entry.xp ? new CMenuThemeXP(entry.mode, entry.measure, entry.draw, &CSkinMenu::DrawMenuTitle, flags)
                     : new CMenuTheme(entry.mode, entry.measure, entry.draw, &CSkinMenu::DrawMenuTitle, flags);
        // The registry holds plain pointers, so a refused theme still belongs to this code.
        if (!AddTheme(theme))
            delete theme;
    }
    // Needs the loop above to have run, as the default theme is looked up in the registry.
    CSkinMenu::m_pActMenuDrawing = FindTheme(2);

    if (m_hHook == nullptr) {
        // A failed hook leaves the popups unskinned; nothing is thrown.
        m_hHook = SetWindowsHookExW(WH_CALLWNDPROC, &CSkinMenuHook::MenuHookProc, nullptr, 0);
        if (m_hHook == nullptr)
            ShowLastError();
    }
}

CSkinMenuHook::~CSkinMenuHook()
{
    // Unhooked first, so that no window message reaches the hook procedure while the themes go
    // away.
    if (m_hHook != nullptr) {
        if (!UnhookWindowsHookEx(m_hHook))
            ShowLastError();
        m_hHook = nullptr;
    }
    // Points at one of the themes deleted next, so it is cleared before them.
    CSkinMenu::m_pActMenuDrawing = nullptr;
    // Covers modes 0 to 9; a theme with a higher mode would need a larger bound. The inner loop
    // repeats because the registry accepts several themes with one mode.
    for (UINT mode = 0; mode < 10; ++mode)
        while (CMenuTheme* theme = RemoveTheme(mode))
            delete theme;
    ModuleState& state = State();
    state.themeActive = nullptr;
    state.gradientFill = nullptr;
    delete CSkinMenu::m_pSharedMenuIcons;
    // Cleared so that a restarted module does not see the deleted icons.
    CSkinMenu::m_pSharedMenuIcons = nullptr;
}
