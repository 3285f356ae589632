// The popup-menu skinner: the owner's subclassing and its restoring, the
// conversion of menus, measuring and drawing of items, and the skinned menu
// windows (frame, region, records), with the generated skin bitmaps.
#include "FrameworkTestSupport.h"

#include "framework/MenuWindowSkin.h"
#include "framework/PopupMenuSkinner.h"

// Widgetry's menu module, started and ended around the test of both skinnings.
#include "SkinMenuInternal.h"

#include <platform/GuiThread.h>
#include <platform/Paths.h>
#include <platform/Sync.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

// DefWindowProcW answers 0 to a message in the WM_APP range, so a reply of 7 proves that the ping
// got as far as OwnerOriginalProc.
constexpr UINT kPing = WM_APP + 61;
// The longest a tracked menu may stay open before the timer in TrackSkinned ends it.
constexpr int kGuardMs = 5000;
constexpr int kInk = 0x50; // how far an antialiased text pixel may be from its colour

// Counts arrivals, so a ping delivered twice through a doubled subclassing would show as 2. SetUp
// sets it back to 0 for each test.
int g_ownerPings = 0;

LRESULT OwnerOriginalProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kPing) {
        ++g_ownerPings;
        return 7;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const char16_t* OwnerClass()
{
    // The static initialiser registers the class once per process; a second RegisterClassW with
    // the same name would fail.
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerOriginalProc;
        wc.lpszClassName = u"SkinnerTestOwner";
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
    return u"SkinnerTestOwner";
}

std::string ProgramFolder()
{
    char path[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink adds no terminator, so the string is cut to the returned length. A failure returns
    // -1 and gives an empty string.
    const std::string exe(path, n > 0 ? static_cast<std::size_t>(n) : 0);
    return exe.substr(0, exe.rfind('/'));
}

HBITMAP LoadSkin(const char* name)
{
    const CString path = platform::FromNativePath(ProgramFolder() + "/Skin2/mainMenu/" + name);
    return static_cast<HBITMAP>(LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
}

// Owns the four bitmaps. As a fixture member it is destroyed after TearDown has turned the
// skinning off, so the handles stay valid for as long as a test can draw with them.
struct SkinBitmaps {
    HBITMAP background = LoadSkin("menu_item_background.bmp");
    HBITMAP hot = LoadSkin("menu_item_hot.bmp");
    HBITMAP separator = LoadSkin("menu_sep.bmp");
    HBITMAP arrow = LoadSkin("menu_item_pup.bmp");
    ~SkinBitmaps()
    {
        for (HBITMAP b : {background, hot, separator, arrow})
            DeleteObject(b);
    }
};

SIZE SizeOf(HBITMAP bitmap)
{
    BITMAP info{};
    GetObjectW(bitmap, sizeof(info), &info);
    // A bitmap's height can be negative when its rows run top-down; callers want the number of
    // rows.
    return SIZE{info.bmWidth, std::abs(info.bmHeight)};
}

COLORREF PixelOf(HBITMAP bitmap, int x, int y)
{
    // A bitmap's pixels are read through a memory DC it is selected into. The old object goes back
    // before the DC is deleted, which leaves the bitmap free to be selected elsewhere.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

// Gives null for an item that is not owner-drawn. The item data of an owner-drawn one is cast
// unchecked, so call this on menus the skinner has converted, not on menus with owner-drawn items
// of their own.
MenuItemRecord* RecordAt(HMENU menu, int position)
{
    MENUITEMINFOW info{};
    info.fMask = MIIM_DATA | MIIM_FTYPE;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info) || !(info.fType & MFT_OWNERDRAW))
        return nullptr;
    return reinterpret_cast<MenuItemRecord*>(info.dwItemData);
}

int TextWidth(const char16_t* text)
{
    // The screen DC comes with its default font. Widths expected from this helper therefore match
    // the skinner's as long as it measures with that same font.
    HDC dc = GetDC(nullptr);
    SIZE size{};
    GetTextExtentPoint32W(dc, text, static_cast<int>(std::char_traits<char16_t>::length(text)), &size);
    ReleaseDC(nullptr, dc);
    return size.cx;
}

// One item drawn by the skinner into a bitmap of its own.
class DrawnItem {
  public:
    // The menu must have been converted by Enable first, or there is no record to pass. The state
    // is handed over as given and not read from the menu: a grayed item draws as grayed here when
    // the caller passes ODS_GRAYED.
    DrawnItem(HMENU menu, int position, UINT state, int width = 200, int height = 24)
        : m_dc(CreateCompatibleDC(nullptr)), m_bitmap(CreateBitmap(width, height, 1, 32, nullptr)), m_width(width),
          m_height(height)
    {
        m_old = SelectObject(m_dc, m_bitmap);
        const RECT all{0, 0, width, height};
        // On a white ground, pixels the skinner leaves alone cannot be mistaken for the black or
        // gray ink the tests look for.
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(m_dc, &all, white);
        DeleteObject(white);
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_MENU;
        draw.itemID = GetMenuItemID(menu, position);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = state;
        // For ODT_MENU the structure carries the menu handle in the window field, hence the cast.
        draw.hwndItem = reinterpret_cast<HWND>(menu);
        draw.hDC = m_dc;
        draw.rcItem = all;
        draw.itemData = reinterpret_cast<ULONG_PTR>(RecordAt(menu, position));
        // The drawing leaves the item out of the clip region, as the menu window's DC would.
        const int saved = SaveDC(m_dc);
        CPopupMenuSkinner::Instance()->DrawItem(&draw);
        // GetPixel returns CLR_INVALID outside the clip region, so the clipping must be undone
        // before At and Columns can read the item.
        RestoreDC(m_dc, saved);
    }
    ~DrawnItem()
    {
        // The bitmap must leave the DC before it is deleted, since a bitmap still selected into a
        // DC cannot be deleted.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }
    // The columns (left to right) that hold a pixel of the colour, or one near it
    // (text is antialiased: only its cores take the colour exactly).
    std::vector<int> Columns(COLORREF colour, int fromX = 0, int toX = -1, int tolerance = 0) const
    {
        // Compares channel by channel. For black with a tolerance of 0x50, a pixel of 0x50 on each
        // channel still counts and the disabled gray 0x80 does not. CLR_INVALID is ruled out first
        // because its channels would read as white.
        const auto near = [&](COLORREF c) {
            return c != CLR_INVALID && std::abs(GetRValue(c) - GetRValue(colour)) <= tolerance &&
                   std::abs(GetGValue(c) - GetGValue(colour)) <= tolerance &&
                   std::abs(GetBValue(c) - GetBValue(colour)) <= tolerance;
        };
        std::vector<int> found;
        // The end column is exclusive and a negative one means the full width. Each column is
        // added at most once and in rising order, so front() is the leftmost ink and back() the
        // rightmost.
        for (int x = fromX; x < (toX < 0 ? m_width : toX); ++x)
            for (int y = 0; y < m_height; ++y)
                if (near(GetPixel(m_dc, x, y))) {
                    found.push_back(x);
                    break;
                }
        return found;
    }

  private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old = nullptr;
    int m_width;
    int m_height;
};

// The open menu windows, the root first.
std::vector<HWND> MenuWindows(HWND anyTopLevel)
{
    std::vector<HWND> found;
    // Walks the z-order from the top down and puts each match at the front, so the lowest window
    // ends up first. A submenu lies above the menu that opened it, which makes the root the first
    // entry.
    for (HWND h = GetWindow(anyTopLevel, GW_HWNDFIRST); h; h = GetWindow(h, GW_HWNDNEXT)) {
        char16_t name[16] = {};
        GetClassNameW(h, name, 16);
        if (std::u16string_view(name) == u"#32768" && IsWindowVisible(h))
            found.insert(found.begin(), h);
    }
    return found;
}

// The skinner is one instance shared by the whole process, so state must not leak between tests:
// SetUp hands it fresh bitmaps and creates an owner window, and TearDown turns it off before that
// window goes. Tests that need an open menu go through TrackSkinned; the others call Enable and
// read the menu directly.
class PopupMenuSkinnerTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_NE(skin.background, nullptr) << "the generated skin is beside the test program";
        skinner->SetBitmaps(skin.background, skin.hot, skin.separator, skin.arrow);
        owner = CreateWindowExW(0, OwnerClass(), u"owner", WS_POPUP | WS_VISIBLE, 40, 40, 400, 300, nullptr, nullptr,
                                nullptr, nullptr);
        // Read before any Enable call, as the baseline that later checks of the restored procedure
        // compare with.
        original = GetWindowLongPtrW(owner, GWLP_WNDPROC);
        g_ownerPings = 0;
    }
    void TearDown() override
    {
        // Runs even when a failed assertion left the skinning on, and has to come before the owner
        // is destroyed, while there is still a window to restore.
        skinner->Enable(FALSE, nullptr, owner);
        // A test may have destroyed its menu already, so the handle is checked first. Submenus are
        // not listed, because DestroyMenu takes attached ones along.
        for (HMENU menu : menus)
            if (IsMenu(menu))
                DestroyMenu(menu);
        DestroyWindow(owner);
        // Several rounds, since handling one event can post another, so that leftovers of this
        // test's windows do not run into the next test.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    HMENU NewMenu()
    {
        menus.push_back(CreatePopupMenu());
        return menus.back();
    }
    // 打开 (1), 最近 -> {文件一 (10), 文件二 (11)}, a separator, 退出 (2).
    HMENU FileMenu(HMENU* recent = nullptr)
    {
        HMENU menu = NewMenu();
        // Made without NewMenu on purpose: once appended with MF_POPUP it belongs to the parent
        // menu and is destroyed with it.
        HMENU sub = CreatePopupMenu();
        AppendMenuW(sub, MF_STRING, 10, u"文件一");
        AppendMenuW(sub, MF_STRING, 11, u"文件二");
        AppendMenuW(menu, MF_STRING, 1, u"打开");
        AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"最近");
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, 2, u"退出");
        if (recent)
            *recent = sub;
        return menu;
    }
    // Tracks the menu with the skinning on; drive runs inside the menu's loop.
    BOOL TrackSkinned(HMENU menu, const std::function<void()>& drive)
    {
        // Must come before TrackPopupMenu, so that the items are converted and the menu window can
        // be taken over when it is created.
        skinner->Enable(TRUE, menu, owner);
        // TrackPopupMenu blocks until the menu closes. If drive fails to close it, this timer
        // does, and the test fails on its checks instead of hanging.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { EndMenu(); });
        guard.start(kGuardMs);
        // Posted before the blocking call, so that it is waiting in the queue when the menu's own
        // loop starts handling events. Capturing by reference works because this function does not
        // return until that loop has ended.
        platform::PostToGuiThread([&] { drive(); });
        // With TPM_RETURNCMD the result is the id of the chosen item, or 0 when the menu was
        // closed without a choice.
        const BOOL chosen = TrackPopupMenu(menu, TPM_LEFTBUTTON | TPM_RETURNCMD, 60, 60, 0, owner, nullptr);
        guard.stop();
        // Has to be read before the off call below, which would restore the procedure itself and
        // hide whether closing the menu had done so.
        restoredAtClose = GetWindowLongPtrW(owner, GWLP_WNDPROC) == original;
        skinner->Enable(FALSE, menu, owner);
        return chosen;
    }

    CPopupMenuSkinner* skinner = CPopupMenuSkinner::Instance();
    SkinBitmaps skin;
    HWND owner = nullptr;
    LONG_PTR original = 0;
    // Set by TrackSkinned: whether the owner already had its own procedure back when the menu had
    // closed, before the skinning was turned off.
    bool restoredAtClose = false;
    std::vector<HMENU> menus;
};

} // namespace

TEST_F(PopupMenuSkinnerTest, OneInstanceWithTheSkinsConstants)
{
    EXPECT_EQ(CPopupMenuSkinner::Instance(), CPopupMenuSkinner::Instance());
    const MenuSkinMetrics& m = skinner->Metrics();
    EXPECT_EQ(m.capWidth, 5);
    EXPECT_EQ(m.transparentColour, RGB(255, 0, 255));
    EXPECT_EQ(m.disabledTextColour, RGB(0x80, 0x80, 0x80));
    // Checks the sum of the four insets; the measures elsewhere in these tests use 3 pixels for a
    // side, which gives 12.
    EXPECT_EQ(m.frameInset.left + m.frameInset.top + m.frameInset.right + m.frameInset.bottom, 12);
    // The width of the icon column, where the text area begins. The measuring test adds it to each
    // text width and the drawing tests search for ink from this column on.
    EXPECT_EQ(m.contentMargins.left, 26);
    EXPECT_EQ(m.opacity, 255);
    EXPECT_EQ(skinner->BackgroundSize().cx, SizeOf(skin.background).cx);
}

TEST_F(PopupMenuSkinnerTest, EnabledTwiceForOneOwnerSubclassesOnceAndTheOffCallRestores)
{
    HMENU menu = FileMenu();
    skinner->Enable(TRUE, menu, owner);
    // The second call must not save the skinner's own procedure as the owner's. The chain would
    // then lead back to itself, and the ping below would not come back as 7.
    skinner->Enable(TRUE, menu, owner);
    EXPECT_NE(GetWindowLongPtrW(owner, GWLP_WNDPROC), original);
    EXPECT_EQ(SendMessageW(owner, kPing, 0, 0), 7);
    EXPECT_EQ(g_ownerPings, 1) << "the owner's own procedure, once";
    skinner->Enable(FALSE, menu, owner);
    EXPECT_EQ(GetWindowLongPtrW(owner, GWLP_WNDPROC), original) << "never shown: restored by the off call";
    EXPECT_EQ(skinner->ItemRecordCount(), 0);
}

TEST_F(PopupMenuSkinnerTest, ASecondOwnerGetsTheFirstOneRestoredFirst)
{
    // Not known to the fixture, so the test restores and destroys this window itself.
    HWND other = CreateWindowExW(0, OwnerClass(), u"other", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    const LONG_PTR otherOriginal = GetWindowLongPtrW(other, GWLP_WNDPROC);
    HMENU menu = FileMenu();
    skinner->Enable(TRUE, menu, owner);
    skinner->Enable(TRUE, menu, other);
    // Checked right after the second Enable and before any off call: taking on a new owner is what
    // gives the first one its procedure back.
    EXPECT_EQ(GetWindowLongPtrW(owner, GWLP_WNDPROC), original);
    EXPECT_EQ(SendMessageW(owner, kPing, 0, 0), 7);
    skinner->Enable(FALSE, menu, other);
    EXPECT_EQ(GetWindowLongPtrW(other, GWLP_WNDPROC), otherOriginal);
    DestroyWindow(other);
}

TEST_F(PopupMenuSkinnerTest, TheMenuMayGoBeforeOrAfterTheOffCall)
{
    // In the first round the off call receives the handle of a menu that no longer exists and must
    // still restore the owner. In the second the menu outlives its records.
    for (bool destroyFirst : {true, false}) {
        HMENU menu = FileMenu();
        skinner->Enable(TRUE, menu, owner);
        if (destroyFirst)
            DestroyMenu(menu);
        skinner->Enable(FALSE, menu, owner);
        if (!destroyFirst)
            DestroyMenu(menu);
        EXPECT_EQ(GetWindowLongPtrW(owner, GWLP_WNDPROC), original);
    }
}

TEST_F(PopupMenuSkinnerTest, TurningOnConvertsTheMenuAndItsSubmenus)
{
    HMENU recent = nullptr;
    HMENU menu = FileMenu(&recent);
    skinner->Enable(TRUE, menu, owner);
    // Four items in the main menu, the separator included, and two in the submenu.
    EXPECT_EQ(skinner->ItemRecordCount(), 6);
    for (HMENU m : {menu, recent})
        for (int i = 0; i < GetMenuItemCount(m); ++i)
            EXPECT_NE(RecordAt(m, i), nullptr) << i;
    const MenuItemRecord* open = RecordAt(menu, 0);
    EXPECT_EQ(std::u16string(open->text), u"打开");
    EXPECT_EQ(open->position, 0);
    // The separator is owner-drawn now like the rest, so its record has to remember what it was;
    // the item at position 2 is the separator.
    EXPECT_TRUE(RecordAt(menu, 2)->type & MFT_SEPARATOR);
    EXPECT_EQ(GetSubMenu(menu, 1), recent) << "the submenu stays";
    // The text must still be readable from the menu itself after the item has become owner-drawn.
    char16_t text[16] = {};
    GetMenuStringW(recent, 1, text, 16, MF_BYPOSITION);
    EXPECT_EQ(std::u16string(text), u"文件二");
}

TEST_F(PopupMenuSkinnerTest, PreparingTwiceKeepsTheFirstRecords)
{
    HMENU menu = FileMenu();
    skinner->Enable(TRUE, menu, owner);
    const int records = skinner->ItemRecordCount();
    const MenuItemRecord* first = RecordAt(menu, 0);
    // Prepares the converted menu once directly and once more through Enable. The count alone
    // would miss records replaced one for one, so the pointer is compared as well.
    skinner->PrepareMenu(menu, 0, FALSE);
    skinner->Enable(TRUE, menu, owner);
    EXPECT_EQ(skinner->ItemRecordCount(), records);
    EXPECT_EQ(RecordAt(menu, 0), first);
}

TEST_F(PopupMenuSkinnerTest, MeasuringWidthsHeightsAndTheArrow)
{
    HMENU menu = FileMenu();
    skinner->Enable(TRUE, menu, owner);
    const int hotHeight = SizeOf(skin.hot).cy;
    // Sends WM_MEASUREITEM to the owner instead of calling MeasureItem, so the subclassed owner
    // procedure is tested too. The item is identified by its record in itemData alone.
    const auto measure = [&](HMENU m, int position) {
        MEASUREITEMSTRUCT mi{};
        mi.CtlType = ODT_MENU;
        mi.itemData = reinterpret_cast<ULONG_PTR>(RecordAt(m, position));
        SendMessageW(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mi));
        return mi;
    };
    // 最近 opens a submenu: wider by the arrow than the same text without one.
    skinner->PrepareMenu(menu, 0, FALSE);
    const MEASUREITEMSTRUCT popup = measure(menu, 1);
    // The 26-pixel icon column, the text, 11 pixels more and the arrow bitmap. A text 24 wide with
    // an arrow 10 wide would give 26 + 24 + 11 + 10 = 71.
    EXPECT_EQ(static_cast<int>(popup.itemWidth), 26 + TextWidth(u"最近") + 11 + SizeOf(skin.arrow).cx);
    EXPECT_EQ(static_cast<int>(popup.itemHeight), hotHeight);
    const MEASUREITEMSTRUCT separator = measure(menu, 2);
    // A separator asks for no width of its own, so it cannot widen the menu; its height is that of
    // its bitmap.
    EXPECT_EQ(separator.itemWidth, 0u);
    EXPECT_EQ(static_cast<int>(separator.itemHeight), SizeOf(skin.separator).cy);
    // The order matters: this item has no arrow, but it is measured after the one that has, and it
    // reports the widest width so far.
    const MEASUREITEMSTRUCT after = measure(menu, 3);
    EXPECT_EQ(after.itemWidth, popup.itemWidth) << "widths never shrink within a menu";

    HMENU plain = NewMenu();
    AppendMenuW(plain, MF_STRING, 5, u"最近");
    // A new menu starts its width afresh. Had the maximum carried over from the first menu, the
    // same text would still measure wider by the arrow.
    skinner->Enable(TRUE, plain, owner);
    EXPECT_EQ(static_cast<int>(measure(plain, 0).itemWidth), 26 + TextWidth(u"最近") + 11);
}

TEST_F(PopupMenuSkinnerTest, ItemsWithoutARecordOrPastPosition200Measure300)
{
    HMENU menu = FileMenu();
    skinner->Enable(TRUE, menu, owner);
    MenuItemRecord* record = RecordAt(menu, 0);
    // One past the last position that is measured by its text. The record itself is still valid,
    // so the position alone leads to the fallback.
    record->position = 201;
    const ULONG_PTR foreign = 0x1234; // an owner-drawn item's own data: never read as a record
    // Three ways to the same fallback: a genuine record past the limit, no data at all, and a
    // value that is not a record. Each gives a width of 300 with the normal item height.
    for (ULONG_PTR data : {reinterpret_cast<ULONG_PTR>(record), ULONG_PTR{0}, foreign}) {
        MEASUREITEMSTRUCT mi{};
        mi.CtlType = ODT_MENU;
        mi.itemData = data;
        skinner->MeasureItem(&mi);
        EXPECT_EQ(mi.itemWidth, 300u);
        EXPECT_EQ(static_cast<int>(mi.itemHeight), SizeOf(skin.hot).cy);
    }
}

TEST_F(PopupMenuSkinnerTest, TheTextSplitsAtTheFirstTab)
{
    HMENU menu = NewMenu();
    AppendMenuW(menu, MF_STRING, 1, u"复制\tCtrl+C");
    // Both accelerators end in the same letter, so their last ink columns can be compared whatever
    // comes before it.
    AppendMenuW(menu, MF_STRING, 2, u"复制\tC");
    AppendMenuW(menu, MF_STRING, 3, u"复制");
    skinner->Enable(TRUE, menu, owner);
    const DrawnItem longKey(menu, 0, 0);
    const DrawnItem shortKey(menu, 1, 0);
    const DrawnItem without(menu, 2, 0);
    // The search starts at 26 to leave out the icon column, and takes near-black pixels because
    // the text is antialiased.
    const std::vector<int> longInk = longKey.Columns(RGB(0, 0, 0), 26, -1, kInk);
    const std::vector<int> shortInk = shortKey.Columns(RGB(0, 0, 0), 26, -1, kInk);
    const std::vector<int> labelInk = without.Columns(RGB(0, 0, 0), 26, -1, kInk);
    ASSERT_FALSE(longInk.empty());
    ASSERT_FALSE(shortInk.empty());
    ASSERT_FALSE(labelInk.empty());
    EXPECT_GE(labelInk.front(), 29) << "the label from the text column";
    // The label alone ends in the left half of the 200-pixel item, so ink far to the right in the
    // other two items must be the accelerator.
    EXPECT_LT(labelInk.back(), 100);
    EXPECT_EQ(longInk.front(), labelInk.front()) << "the label at the left";
    EXPECT_GT(longInk.back(), 180) << "the accelerator at the right";
    EXPECT_LE(longInk.back(), 200 - 4);
    // One pixel of play, as the antialiased edge of the same letter may fall on either side of the
    // tolerance.
    EXPECT_NEAR(longInk.back(), shortInk.back(), 1) << "right-aligned, whatever its length";
}

TEST_F(PopupMenuSkinnerTest, ASecondTabStaysInTheRightAlignedText)
{
    HMENU menu = NewMenu();
    AppendMenuW(menu, MF_STRING, 1, u"甲\t乙\t丙");
    AppendMenuW(menu, MF_STRING, 2, u"甲\t丙");
    skinner->Enable(TRUE, menu, owner);
    const DrawnItem two(menu, 0, 0);
    const DrawnItem one(menu, 1, 0);
    // Starting at column 60 skips the label 甲, so what is found belongs to the text after the
    // first tab. Both texts end in 丙, which is why the right ends must agree exactly.
    const std::vector<int> twoInk = two.Columns(RGB(0, 0, 0), 60, -1, kInk);
    const std::vector<int> oneInk = one.Columns(RGB(0, 0, 0), 60, -1, kInk);
    ASSERT_FALSE(twoInk.empty());
    ASSERT_FALSE(oneInk.empty());
    EXPECT_EQ(twoInk.back(), oneInk.back()) << "both end at the right";
    EXPECT_LT(twoInk.front(), oneInk.front()) << "乙 and the tab stay before 丙";
}

TEST_F(PopupMenuSkinnerTest, GrayedItemsDrawInTheDisabledColours)
{
    HMENU menu = NewMenu();
    HMENU sub = CreatePopupMenu();
    AppendMenuW(sub, MF_STRING, 9, u"子项");
    AppendMenuW(menu, MF_POPUP | MF_GRAYED, reinterpret_cast<UINT_PTR>(sub), u"灰色");
    AppendMenuW(menu, MF_STRING, 3, u"正常");
    skinner->Enable(TRUE, menu, owner);
    // The gray is searched for with no tolerance. Antialiased edges of black text pass through
    // grays, and a loose match would find them in the normal item as well.
    const COLORREF gray = RGB(0x80, 0x80, 0x80);
    const DrawnItem grayed(menu, 0, ODS_GRAYED);
    EXPECT_FALSE(grayed.Columns(gray, 29, 150).empty()) << "the text in 0x808080";
    EXPECT_TRUE(grayed.Columns(RGB(0, 0, 0), 29, 150).empty()) << "and nothing in black";
    const SIZE arrow = SizeOf(skin.arrow);
    // The arrow bitmap's width is taken off the right end of the 200-pixel item, so the search
    // covers just the columns where the arrow belongs.
    EXPECT_FALSE(grayed.Columns(GetSysColor(COLOR_GRAYTEXT), 200 - arrow.cx, 200).empty()) << "a gray arrow";
    const DrawnItem normal(menu, 1, 0);
    EXPECT_FALSE(normal.Columns(RGB(0, 0, 0), 29, 150).empty());
    EXPECT_TRUE(normal.Columns(gray, 29, 150).empty());

    const DrawnItem selectedGrayed(menu, 0, ODS_GRAYED | ODS_SELECTED);
    EXPECT_EQ(selectedGrayed.At(100, 12), PixelOf(skin.hot, 20, 12)) << "a selected grayed item is still hot";
    // The first item's slice of the background starts at row 6 of the bitmap, so row 12 of the
    // item is compared with row 18.
    EXPECT_EQ(grayed.At(100, 12), PixelOf(skin.background, 29, 6 + 12)) << "else the background slice";
}

TEST_F(PopupMenuSkinnerTest, ChecksAndSeparatorsDrawTheirMarksOnly)
{
    HMENU menu = NewMenu();
    AppendMenuW(menu, MF_STRING | MF_CHECKED, 1, u"已选");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    skinner->Enable(TRUE, menu, owner);
    const DrawnItem checked(menu, 0, ODS_CHECKED);
    // Limited to the 26-pixel icon column, so the black label cannot be taken for the mark. The
    // mark covers the eight columns 5 to 12.
    const std::vector<int> mark = checked.Columns(RGB(0, 0, 0), 0, 26);
    ASSERT_FALSE(mark.empty());
    EXPECT_EQ(mark.front(), 5);
    EXPECT_EQ(mark.back(), 12) << "the check mark's strokes";
    const SIZE sep = SizeOf(skin.separator);
    // Drawn at the height of the separator bitmap, so that each row of the item has its
    // counterpart in the bitmap.
    const DrawnItem separator(menu, 1, 0, 200, sep.cy);
    for (int y = 0; y < sep.cy; ++y)
        EXPECT_EQ(separator.At(100, y), PixelOf(skin.separator, 10, y)) << y;
    EXPECT_TRUE(separator.Columns(RGB(0, 0, 0)).empty()) << "no text";
}

TEST_F(PopupMenuSkinnerTest, AShownMenuIsSkinnedAndItsClosingRestoresTheOwner)
{
    HMENU menu = FileMenu();
    HWND window = nullptr;
    LONG_PTR exStyle = 0;
    bool subclassedMeanwhile = false;
    int skins = 0;
    bool cornerCut = false;
    bool insideKept = false;
    RECT rc{};
    // All values are collected while the menu is open, because its window is gone once
    // TrackSkinned returns. The checks follow afterwards.
    const BOOL chosen = TrackSkinned(menu, [&] {
        window = FindWindowW(u"#32768", nullptr);
        subclassedMeanwhile = GetWindowLongPtrW(owner, GWLP_WNDPROC) != original;
        exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
        skins = skinner->MenuWindowSkinCount();
        GetWindowRect(window, &rc);
        // GetWindowRgn copies into a region that must already exist, so an empty one is made first
        // and deleted after use.
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        GetWindowRgn(window, region);
        const int w = rc.right - rc.left;
        const int h = rc.bottom - rc.top;
        // A region leaves out its right and bottom borders, so the last pixel of the window is at
        // w - 1, h - 1.
        cornerCut = !PtInRegion(region, 0, 0) && !PtInRegion(region, w - 1, 0) && !PtInRegion(region, 0, h - 1) &&
                    !PtInRegion(region, w - 1, h - 1);
        // The point (1, 0) is right beside the cut corner, which shows that the cut at the top
        // left is no wider than one pixel in that row.
        insideKept = PtInRegion(region, 3, 3) && PtInRegion(region, w / 2, h / 2) && PtInRegion(region, 1, 0);
        DeleteObject(region);
        // Down selects the first item and Return chooses it, so the tracking returns its id, 1.
        // The keys come last because Return closes the menu.
        SendMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
        SendMessageW(window, WM_KEYDOWN, VK_RETURN, 0);
    });
    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(subclassedMeanwhile);
    EXPECT_TRUE(restoredAtClose) << "the tracked menu's closing gives the owner its procedure back";
    EXPECT_EQ(skins, 1);
    EXPECT_TRUE(exStyle & WS_EX_LAYERED);
    EXPECT_TRUE(cornerCut) << "the background's magenta corner pixels are cut from the region";
    EXPECT_TRUE(insideKept);
    EXPECT_EQ(skinner->MenuWindowSkinCount(), 0) << "the records go with their windows";
    EXPECT_EQ(skinner->ItemRecordCount(), 0);
}

TEST_F(PopupMenuSkinnerTest, WithoutABackgroundTheMenuStaysRectangular)
{
    // Replaces what SetUp passed; the next test's SetUp sets all four bitmaps again.
    skinner->SetBitmaps(nullptr, skin.hot, skin.separator, skin.arrow);
    HMENU menu = FileMenu();
    bool cornerKept = false;
    TrackSkinned(menu, [&] {
        HWND window = FindWindowW(u"#32768", nullptr);
        // Starts out empty, so the corner test also fails if the window has no region to copy.
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        GetWindowRgn(window, region);
        cornerKept = PtInRegion(region, 0, 0) != FALSE;
        DeleteObject(region);
        EndMenu();
    });
    EXPECT_TRUE(cornerKept);
}

TEST_F(PopupMenuSkinnerTest, AMenuWindowSizedTwiceGetsOneRecordThatGoesWithIt)
{
    HMENU menu = FileMenu();
    skinner->Enable(TRUE, menu, owner);
    // A menu window made by hand, without tracking a menu. The skinning that is on takes it over
    // during its creation, so the record exists by the time the call returns.
    HWND window =
        CreateWindowExW(WS_EX_TOOLWINDOW, u"#32768", nullptr, WS_POPUP, 0, 0, 80, 60, owner, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(skinner->MenuWindowSkinCount(), 1) << "taken over at WM_CREATE";
    CMenuWindowSkin* first = skinner->MenuWindowSkinOf(window);
    // Each of these messages could make the skinner take the window over again. The same record
    // must stay, as a new one would save the skinner's procedure as the window's own.
    SendMessageW(window, MN_SIZEWINDOW, 0, 0);
    SendMessageW(window, MN_SIZEWINDOW, 0, 0);
    EXPECT_EQ(skinner->MenuWindowSkinCount(), 1);
    EXPECT_EQ(skinner->MenuWindowSkinOf(window), first);
    EXPECT_NE(first->SavedProc(), nullptr);
    // The record has to go with the window itself; the skinning is still on here and no off call
    // has been made.
    DestroyWindow(window);
    EXPECT_EQ(skinner->MenuWindowSkinCount(), 0);
}

TEST_F(PopupMenuSkinnerTest, TheFrameBackgroundAndItemsComeFromTheBackgroundBitmap)
{
    HMENU menu = FileMenu();
    COLORREF leftEdge = 0;
    COLORREF topEdge = 0;
    COLORREF itemColumn = 0;
    COLORREF erasedCorner = 0;
    COLORREF erasedBottomRight = 0;
    TrackSkinned(menu, [&] {
        HWND window = FindWindowW(u"#32768", nullptr);
        RECT rc{};
        GetWindowRect(window, &rc);
        const int w = rc.right - rc.left;
        const int h = rc.bottom - rc.top;
        // The frame is the window's band: read through the window DC.
        HDC frame = GetWindowDC(window);
        leftEdge = GetPixel(frame, 0, h / 2);
        topEdge = GetPixel(frame, w / 2, 0);
        // Past the 3-pixel band, then 10 columns and 5 rows into the first item.
        itemColumn = GetPixel(frame, 3 + 10, 3 + 5);
        ReleaseDC(window, frame);
        // The erase draws into the client area, which starts inside the 3-pixel band.
        HDC dc = GetDC(window);
        SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        erasedCorner = GetPixel(dc, 10, 2);
        // The client area is the window less 3 pixels on each side, so w - 6 by h - 6; this point
        // is 2 pixels short of its far corner.
        erasedBottomRight = GetPixel(dc, w - 6 - 2, h - 6 - 2);
        ReleaseDC(window, dc);
        EndMenu();
    });
    const SIZE bg = SizeOf(skin.background);
    EXPECT_EQ(leftEdge, PixelOf(skin.background, 0, bg.cy / 2)) << "the frame's left edge";
    EXPECT_EQ(topEdge, PixelOf(skin.background, bg.cx / 2, 0)) << "its top edge";
    // The item takes its background from row 6 of the bitmap on, so its row 5 is row 11 there. The
    // erase checked next maps the corner one to one, with the band's 3 pixels added.
    EXPECT_EQ(itemColumn, PixelOf(skin.background, 3 + 10, 6 + 5)) << "an item's icon column";
    EXPECT_EQ(erasedCorner, PixelOf(skin.background, 3 + 10, 3 + 2)) << "the nine-part background's corner";
    // The far corner is anchored to the far end: the client point lies 5 pixels from the window's
    // right and bottom edges, and so does the bitmap point.
    EXPECT_EQ(erasedBottomRight, PixelOf(skin.background, bg.cx - 3 - 2, bg.cy - 3 - 2));
}

TEST_F(PopupMenuSkinnerTest, TheSideEdgesRepeatTheBitmapsEdgeOrCutIt)
{
    const SIZE bg = SizeOf(skin.background);
    // The part of the side edge between the corner pieces, which take 6 rows at the top and 6 at
    // the bottom.
    const int tile = bg.cy - 12;
    // One item gives an edge shorter than a single copy, which is cut off; six give one at least
    // as long as a copy, which is where repeating can set in.
    for (int items : {1, 6}) {
        SCOPED_TRACE(items);
        HMENU menu = NewMenu();
        for (int i = 0; i < items; ++i)
            AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(i + 1), u"项目");
        int height = 0;
        std::vector<COLORREF> left;
        std::vector<COLORREF> right;
        TrackSkinned(menu, [&] {
            HWND window = FindWindowW(u"#32768", nullptr);
            RECT rc{};
            GetWindowRect(window, &rc);
            height = rc.bottom - rc.top;
            HDC dc = GetWindowDC(window);  // the edges are the window's band
            for (int y = 6; y < height - 6; ++y) {
                left.push_back(GetPixel(dc, 1, y));
                right.push_back(GetPixel(dc, rc.right - rc.left - 2, y));
            }
            ReleaseDC(window, dc);
            EndMenu();
        });
        EXPECT_EQ(height - 12 < tile, items == 1) << "the short menu's edge is shorter than one copy";
        for (std::size_t i = 0; i < left.size(); ++i) {
            // The edge starts over after every copy. With a tile of 40 rows, the 45th row below
            // the corner is compared with bitmap row 6 + 5 = 11.
            const int from = 6 + static_cast<int>(i) % tile;
            EXPECT_EQ(left[i], PixelOf(skin.background, 1, from)) << i;
            EXPECT_EQ(right[i], PixelOf(skin.background, bg.cx - 2, from)) << i;
        }
    }
}

TEST_F(PopupMenuSkinnerTest, TurnedOffWhileOpenTheWindowPassesMessagesOn)
{
    HMENU menu = FileMenu();
    COLORREF erasedSkinned = 0;
    COLORREF erasedPlain = 0;
    // Erases the same window twice through the same DC, with the skinning turned off in between,
    // and reads the same pixel each time. TrackSkinned makes its off call again afterwards, which
    // has to do no harm.
    TrackSkinned(menu, [&] {
        HWND window = FindWindowW(u"#32768", nullptr);
        HDC dc = GetDC(window);
        // The client area starts inside the 3-pixel band.
        SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        erasedSkinned = GetPixel(dc, 10, 2);
        skinner->Enable(FALSE, menu, owner);
        SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        erasedPlain = GetPixel(dc, 10, 2);
        ReleaseDC(window, dc);
        EndMenu();
    });
    EXPECT_EQ(erasedSkinned, PixelOf(skin.background, 3 + 10, 3 + 2));
    EXPECT_EQ(erasedPlain, GetSysColor(COLOR_MENU)) << "the menu window's own erase";
}

// Not a check: a picture of a skinned menu with its submenu open, to look at.
TEST_F(PopupMenuSkinnerTest, ShotOfASkinnedMenu)
{
    HMENU menu = NewMenu();
    HMENU filter = CreatePopupMenu();
    AppendMenuW(filter, MF_STRING | MF_CHECKED, 30, u"全部");
    AppendMenuW(filter, MF_STRING, 31, u"超出");
    AppendMenuW(filter, MF_STRING, 32, u"短缺");
    AppendMenuW(menu, MF_STRING, 20, u"插入空白行");
    AppendMenuW(menu, MF_STRING, 21, u"复制当前行\tCtrl+C");
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 22, u"删除当前行");
    AppendMenuW(menu, MF_STRING | MF_CHECKED, 23, u"清空当前行");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(filter), u"筛选");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, 24, u"退    出");
    QImage shot(560, 230, QImage::Format_RGB32);
    shot.fill(QColor(0xC8, 0xD0, 0xDA));
    bool opened = false;
    TrackSkinned(menu, [&] {
        HWND root = FindWindowW(u"#32768", nullptr);
        // The keys pass over the separator: the first four stop on the items 20 to 23 and the
        // fifth on 筛选, whose submenu Right then opens.
        for (int i = 0; i < 5; ++i) // the keys stop on the grayed item too
            SendMessageW(root, WM_KEYDOWN, VK_DOWN, 0);
        SendMessageW(root, WM_KEYDOWN, VK_RIGHT, 0);
        // The root comes first, so the submenu is painted over it wherever the two overlap.
        const std::vector<HWND> open = MenuWindows(owner);
        opened = open.size() == 2;
        for (HWND window : open) {
            RECT rc{};
            GetWindowRect(window, &rc);
            HRGN region = CreateRectRgn(0, 0, 0, 0);
            const bool shaped = GetWindowRgn(window, region) != ERROR;
            HDC dc = GetWindowDC(window);
            for (int y = 0; y < rc.bottom - rc.top; ++y)
                for (int x = 0; x < rc.right - rc.left; ++x) {
                    // Pixels cut from the window's region are left out and the fill colour shows
                    // through, as the desktop would. A window without a region is copied whole.
                    if (shaped && !PtInRegion(region, x, y))
                        continue;
                    const COLORREF c = GetPixel(dc, x, y);
                    // Screen coordinates are moved by 40, so a menu at the tracking point (60, 60)
                    // starts at (20, 20) in the picture. Points that fall outside the picture are
                    // dropped below.
                    const int sx = rc.left - 40 + x;
                    const int sy = rc.top - 40 + y;
                    if (shot.rect().contains(sx, sy))
                        shot.setPixel(sx, sy, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
                }
            ReleaseDC(window, dc);
            DeleteObject(region);
        }
        EndMenu();
    });
    EXPECT_TRUE(opened);
    // QImage::save does not create folders, so the target has to exist before it is called.
    QDir().mkpath(QString::fromUtf8(OXA_SHOTS_DIR));
    EXPECT_TRUE(shot.save(QString::fromUtf8(OXA_SHOTS_DIR "/skinned-menu.png")));
}

namespace {

// What a menu window's procedure and properties were after WM_SHOWWINDOW (0)
// had gone through every subclassing.
struct AfterHide {
    HWND window = nullptr;
    LONG_PTR procedure = 0;
    HANDLE oldMenuProc = nullptr;
    HANDLE skinRecord = nullptr;
};
// A hook procedure gets no context pointer, so its result and its handle are kept in globals. The
// test clears this record before it sets the hook.
AfterHide g_afterHide;
HHOOK g_retHook = nullptr;

LRESULT AfterHideHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* ret = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    // This kind of hook is called after the window procedure has returned, so what is read here is
    // the state left by the hiding. The code is tested first, because the message may be read only
    // for HC_ACTION.
    if (code == HC_ACTION && ret->message == WM_SHOWWINDOW && ret->wParam == FALSE) {
        char16_t name[16] = {};
        GetClassNameW(ret->hwnd, name, 16);
        if (std::u16string_view(name) == u"#32768")
            g_afterHide = {ret->hwnd, GetWindowLongPtrW(ret->hwnd, GWLP_WNDPROC),
                           GetPropW(ret->hwnd, u"OldMenuProc"), GetPropW(ret->hwnd, u"CSkinMenuSB")};
    }
    // Every call is passed on, whatever it carried, so that other hooks of the thread still get
    // theirs.
    return CallNextHookEx(g_retHook, code, wParam, lParam);
}

} // namespace

// With Widgetry's menu module running, a popup carries both subclassings: the
// module's hook came first, so the skinner's runs first and the module's
// procedure lies outermost. Hiding gives the skinner's procedure back; the
// window's destruction takes the skinner's record.
TEST_F(PopupMenuSkinnerTest, BothSkinningsCloseInOrder)
{
    // Started before TrackSkinned calls Enable, as the order of the two hooks decides which
    // procedure ends up outermost.
    skinmenu::StartMenuModule();
    ASSERT_TRUE(skinmenu::IsMenuModuleRunning());
    g_afterHide = {};
    // Limited to the current thread, where the menu's loop and its windows run.
    g_retHook = SetWindowsHookExW(WH_CALLWNDPROCRET, &AfterHideHook, nullptr, GetCurrentThreadId());
    HMENU menu = FileMenu();
    LONG_PTR outer = 0;
    HANDLE underneath = nullptr;
    HANDLE record = nullptr;
    const BOOL chosen = TrackSkinned(menu, [&] {
        // Taken while the menu is open: the outermost procedure, the one the module saved beneath
        // it and the skinner's own record. Hiding changes the first two.
        HWND window = FindWindowW(u"#32768", nullptr);
        outer = GetWindowLongPtrW(window, GWLP_WNDPROC);
        underneath = GetPropW(window, u"OldMenuProc");
        record = GetPropW(window, u"CSkinMenuSB");
        SendMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
        SendMessageW(window, WM_KEYDOWN, VK_RETURN, 0);
    });
    // The hook and the module are both ended before the checks, because the ASSERT_NE below can
    // leave the test early and would otherwise leave them running for later tests.
    UnhookWindowsHookEx(g_retHook);
    skinmenu::EndMenuModule();

    EXPECT_EQ(chosen, 1);
    EXPECT_NE(record, nullptr) << "the skinner took the window";
    EXPECT_NE(outer, reinterpret_cast<LONG_PTR>(&CMenuWindowSkin::WindowProc)) << "the module's procedure is outermost";
    EXPECT_EQ(underneath, reinterpret_cast<HANDLE>(&CMenuWindowSkin::WindowProc))
        << "the module keeps the skinner's procedure as the old one";
    // Nothing is recorded unless a menu window was really hidden, and without that the checks on
    // the record would say nothing.
    ASSERT_NE(g_afterHide.window, nullptr);
    EXPECT_EQ(g_afterHide.procedure, reinterpret_cast<LONG_PTR>(&CMenuWindowSkin::WindowProc))
        << "hiding puts the skinner's procedure back";
    EXPECT_EQ(g_afterHide.oldMenuProc, nullptr);
    EXPECT_NE(g_afterHide.skinRecord, nullptr) << "the skinner's record stays until the window goes";
    // The handle stored during the hiding no longer names a window, so the record count of 0 is
    // read after the destruction.
    EXPECT_FALSE(IsWindow(g_afterHide.window));
    EXPECT_EQ(skinner->MenuWindowSkinCount(), 0) << "then its record went with it";
    EXPECT_TRUE(restoredAtClose);
}
