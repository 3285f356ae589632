// Popup menus as the layer tracks them: the order of what the owner and a
// subclass of the menu window hear, the choice returned or posted, EndMenu,
// the keys, the letters and the rest that opens a submenu.
#include "MenuTestSupport.h"

#include <string>
#include <utility>

using namespace menutest;

namespace {

// Who heard what: 'o' the owner, 'm' a menu window's subclass.
using Journal = std::vector<std::pair<char, UINT>>;

Journal* g_journal = nullptr;
WNDPROC g_classProc = nullptr;

LRESULT RecordingSubclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (g_journal)
        g_journal->emplace_back('m', msg == WM_SHOWWINDOW && !wParam ? 0xF0000 : msg);
    return CallWindowProcW(g_classProc, hwnd, msg, wParam, lParam);
}

// Subclasses the menu window the first time the owner measures an item: the
// earliest a window procedure can be replaced without a hook.
void SubclassAtFirstMeasure(Probe& owner, Journal* journal)
{
    owner.handle = [journal](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT* result) {
        journal->emplace_back('o', msg);
        if (msg == WM_INITMENUPOPUP && FindWindowW(u"#32768", nullptr))
            journal->emplace_back('o', 0xBAD); // the window must not exist yet
        if (msg != WM_MEASUREITEM)
            return false;
        HWND menu = FindWindowW(u"#32768", nullptr);
        if (menu && reinterpret_cast<WNDPROC>(GetWindowLongPtrW(menu, GWLP_WNDPROC)) != &RecordingSubclass)
            g_classProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(menu, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingSubclass)));
        auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
        mi->itemWidth = 80;
        mi->itemHeight = 20;
        *result = TRUE;
        return true;
    };
}

Journal Only(const Journal& all, std::initializer_list<UINT> wanted)
{
    Journal out;
    for (const auto& entry : all)
        if (std::find(wanted.begin(), wanted.end(), entry.second) != wanted.end())
            out.push_back(entry);
    return out;
}

constexpr UINT kHidden = 0xF0000; // WM_SHOWWINDOW with wParam 0, as journalled

} // namespace

class PopupMenu : public MenuTest {
  protected:
    void TearDown() override
    {
        owner.handle = nullptr;
        g_journal = nullptr;
        MenuTest::TearDown();
    }
};

TEST_F(PopupMenu, TheOwnerAndTheMenuWindowHearTheLoopInOrder)
{
    Journal journal;
    g_journal = &journal;
    SubclassAtFirstMeasure(owner, &journal);
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_OWNERDRAW, 1, reinterpret_cast<LPCWSTR>(0x11));
    AppendMenuW(menu, MF_OWNERDRAW, 2, reinterpret_cast<LPCWSTR>(0x12));
    Journal shown;
    EXPECT_EQ(Track(menu, TPM_LEFTBUTTON,
                    [&] {
                        shown = journal;
                        ClickItem(menu, 1);
                    }),
              TRUE);
    ASSERT_TRUE(RunUntil([&] { return owner.Count(WM_COMMAND) == 1; }));
    DestroyMenu(menu);

    const std::initializer_list<UINT> watched = {
        WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_MEASUREITEM, MN_SIZEWINDOW,      WM_WINDOWPOSCHANGING,
        WM_WINDOWPOSCHANGED, WM_SHOWWINDOW, WM_NCPAINT,     WM_ERASEBKGND,      WM_PAINT,
        WM_DRAWITEM,      kHidden,          WM_UNINITMENUPOPUP, WM_DESTROY,     WM_NCDESTROY,
        WM_EXITMENULOOP,  WM_COMMAND,       0xBAD};
    const Journal opening = {
        {'o', WM_ENTERMENULOOP},  {'o', WM_INITMENUPOPUP},   {'o', WM_MEASUREITEM},     {'o', WM_MEASUREITEM},
        {'m', MN_SIZEWINDOW},     {'m', WM_WINDOWPOSCHANGING}, {'m', WM_WINDOWPOSCHANGED}, {'m', WM_SHOWWINDOW},
        {'m', WM_NCPAINT},        {'m', WM_ERASEBKGND},      {'m', WM_PAINT},           {'o', WM_DRAWITEM},
        {'o', WM_DRAWITEM},
    };
    EXPECT_EQ(Only(shown, watched), opening) << "the menu as it is first shown";

    const Journal all = Only(journal, watched);
    const Journal closing(all.end() - std::min<std::ptrdiff_t>(6, static_cast<std::ptrdiff_t>(all.size())), all.end());
    const Journal expected = {
        {'m', kHidden},    {'o', WM_UNINITMENUPOPUP}, {'m', WM_DESTROY},
        {'m', WM_NCDESTROY}, {'o', WM_EXITMENULOOP},  {'o', WM_COMMAND},
    };
    EXPECT_EQ(closing, expected) << "hidden, told, destroyed; the choice posted after the loop";
    EXPECT_EQ(LOWORD(owner.Last(WM_COMMAND)->wParam), 2);
}
