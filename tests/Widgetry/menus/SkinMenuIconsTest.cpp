// Icon sets: counted and shared, three pictures per command, found by size,
// toolbar tables and check marks.
#include "SkinMenuPictures.h"

#include <platform/mfc/ToolBar.h>
#include <platform/ui/Resources.h>
#include "MenuColors.h"

#include <memory>
#include <vector>

using menutest::PicturePixel;
using menutest::RecordOf;
using menutest::SolidBitmap;

namespace {

// The fixture keeps no data of its own. Its static helpers build a popup, look into the
// process-wide list CSkinMenu::m_pSharedMenuIcons and plant a ready-made set in that list, so a
// test can check counts and sharing without drawing anything.
class SkinMenuIcons : public MenuPicturesTest {
  protected:
    // Appends one item per id, in order. An id of 0 goes in with null text and still takes a
    // position, so in {101, 0, 102, 103} command 102 sits at position 2. The caller owns the menu,
    // and destroying it is how the tests let its items go.
    static std::unique_ptr<CSkinMenu> Popup(std::initializer_list<UINT> ids)
    {
        auto menu = std::make_unique<CSkinMenu>();
        menu->CreatePopupMenu();
        for (UINT id : ids)
            menu->AppendMenuW(MF_STRING, id, id == 0 ? nullptr : u"item");
        return menu;
    }

    // A list that was never created counts as 0, so a test expecting 0 accepts both a missing list
    // and an empty one.
    static INT_PTR SharedCount()
    {
        return CSkinMenu::m_pSharedMenuIcons == nullptr ? 0 : CSkinMenu::m_pSharedMenuIcons->GetCount();
    }

    // Compares by address only. It never looks into the set, so it can be asked about any pointer
    // value.
    static bool IsShared(CSkinMenuIcons* icons)
    {
        return CSkinMenu::m_pSharedMenuIcons != nullptr && CSkinMenu::m_pSharedMenuIcons->Find(icons) != nullptr;
    }

    // A set standing for a loaded toolbar: resource 300, its pictures made here.
    static CSkinMenuIcons* ToolbarLikeSet(COLORREF transparent, std::vector<UINT> ids)
    {
        // Nothing here calls AddRef, so the set starts with no holder; its count rises only when
        // menu items take it.
        auto* icons = new CSkinMenuIcons;
        icons->m_clrTransparent = transparent;
        icons->StoreResourceName(MAKEINTRESOURCE(300));
        icons->m_imageList.Create(16, 16, ILC_COLORDDB | ILC_MASK, 0, 10);
        for (UINT id : ids) {
            HBITMAP bitmap = SolidBitmap(16, 16, RGB(0, 0, 200));
            // The image list copies the bitmap, which is why the handle can be deleted straight
            // afterwards. CLR_NONE asks for no see-through colour, independently of the colour
            // stored in m_clrTransparent.
            ImageList_AddMasked(icons->m_imageList.GetSafeHandle(), bitmap, CLR_NONE);
            DeleteObject(bitmap);
            // One id is added per picture, in the same order, because a command's picture is found
            // from the position of its id.
            icons->m_commandIds.Add(id);
        }
        // Must run after the last picture is in: it turns the row of single pictures into groups
        // of three. With ids {101, 102} the second command is then expected at index 3, not 1.
        icons->RebuildDerivedImages();
        // Uses the shared list without creating it, so a test has to make the list before it calls
        // this helper.
        CSkinMenu::m_pSharedMenuIcons->AddTail(icons);
        return icons;
    }
};

TEST_F(SkinMenuIcons, CountedReferencesAndTheSharedList)
{
    // Both helpers accept null and answer 0, so callers need not test an item's set before
    // counting it.
    EXPECT_EQ(AddRefIcons(nullptr), 0);
    EXPECT_EQ(ReleaseIcons(nullptr), 0);

    auto menu = Popup({});
    CBitmap bitmap;
    bitmap.Attach(SolidBitmap(16, 16, RGB(10, 20, 30)));
    // Starts at -1 so that the 0 expected below can only have been written by GetMenuIcon.
    int index = -1;
    CSkinMenuIcons* icons = menu->GetMenuIcon(index, &bitmap);
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(index, 0);
    ASSERT_TRUE(IsShared(icons));
    // The first AddRef answers 1, which shows that GetMenuIcon hands out a set without counting a
    // reference for the caller.
    EXPECT_EQ(icons->AddRef(), 1);
    EXPECT_EQ(icons->AddRef(), 2);
    EXPECT_EQ(icons->Release(), 1);
    EXPECT_EQ(icons->Release(), 0); // deleted and unlisted
    // The pointer is dead after the last Release, so the outcome is read from the list and not
    // from the set.
    EXPECT_EQ(SharedCount(), 0);
}

// Each item that shows a picture owns one reference to its set. The test follows the count from 2
// to 1 when one item is deleted, and then to an empty list when the menu goes.
TEST_F(SkinMenuIcons, ItemsHoldTheirSetAndReleaseItWhenGone)
{
    auto menu = Popup({});
    CBitmap bitmap;
    bitmap.Attach(SolidBitmap(16, 16, RGB(200, 0, 0)));
    ASSERT_TRUE(menu->AppendMenuW(MF_STRING, 10, u"a", &bitmap));
    ASSERT_TRUE(menu->AppendMenuW(MF_STRING, 11, u"b", &bitmap));
    CSkinMenuIcons* icons = RecordOf(*menu, 0)->m_pIcons;
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(RecordOf(*menu, 1)->m_pIcons, icons); // one set for pictures of one size
    EXPECT_EQ(RecordOf(*menu, 0)->m_nIconIndex, 0);
    // Indexes step by three because every picture is followed by its two derived copies: the
    // second picture starts at 1 * 3 = 3, and two pictures make the 6 images checked below.
    EXPECT_EQ(RecordOf(*menu, 1)->m_nIconIndex, 3);
    EXPECT_EQ(icons->m_nRefCount, 2u);
    EXPECT_EQ(icons->m_imageList.GetImageCount(), 6);

    menu->DeleteMenu(10, MF_BYCOMMAND);
    EXPECT_EQ(icons->m_nRefCount, 1u);
    // The remaining item holds the last reference, so the menu has to be destroyed before the list
    // is counted.
    menu.reset();
    EXPECT_EQ(SharedCount(), 0);

    // A picture that no item takes does not stay behind.
    auto other = Popup({1});
    // No item has command 4242, so the insertion fails. The set made for the bitmap has no holder
    // then and must leave the list as well.
    EXPECT_FALSE(other->InsertMenuW(4242, MF_BYCOMMAND, 12, u"c", &bitmap));
    EXPECT_EQ(SharedCount(), 0);
}

// A set holds pictures of one size only. Sizes 16, 20, 16, 20, 24 therefore need three sets, and
// the repeated sizes return to the set already made, at index 3.
TEST_F(SkinMenuIcons, PicturesOfAnotherSizeGoToTheNextOrANewSet)
{
    auto menu = Popup({});
    const struct {
        int size;
        int set;   // which set of the shared list takes it
        int index; // its picture index there
    } pictures[] = {{16, 0, 0}, {20, 1, 0}, {16, 0, 3}, {20, 1, 3}, {24, 2, 0}};
    std::vector<CSkinMenuIcons*> sets;
    std::vector<std::unique_ptr<CBitmap>> bitmaps;
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.size);
        bitmaps.push_back(std::make_unique<CBitmap>());
        bitmaps.back()->Attach(SolidBitmap(p.size, p.size, RGB(0, 90, 0)));
        int index = -1;
        CSkinMenuIcons* icons = menu->GetMenuIcon(index, bitmaps.back().get());
        ASSERT_NE(icons, nullptr);
        // GetMenuIcon counts nothing, so the loop takes a reference for each picture, as an item
        // would.
        AddRefIcons(icons);
        // The first row naming a set records its pointer; later rows are compared with it. Row
        // three (16, set 0) finds two sets recorded, adds none and must answer sets[0]. For a
        // recording row the comparison holds trivially, so the count of 3 after the loop is what
        // proves the sets differ.
        if (static_cast<int>(sets.size()) == p.set)
            sets.push_back(icons);
        EXPECT_EQ(icons, sets[p.set]);
        EXPECT_EQ(index, p.index);
        EXPECT_EQ(icons->GetImageSize(), CSize(p.size, p.size));
    }
    EXPECT_EQ(SharedCount(), 3);
    EXPECT_TRUE(DYNAMIC_DOWNCAST(CSkinMenuBitmaps, sets[0]) != nullptr);

    // The menu's icon cell grows with the largest picture an item shows.
    ASSERT_TRUE(menu->AppendMenuW(MF_STRING, 20, u"big", bitmaps.back().get()));
    EXPECT_EQ(menu->m_iconWidth, 24);
    EXPECT_EQ(menu->m_iconHeight, 24);
    // Starts at 0, a valid index, so that the -1 expected for a null bitmap proves the call wrote
    // it.
    int none = 0;
    EXPECT_EQ(menu->GetMenuIcon(none, static_cast<CBitmap*>(nullptr)), nullptr);
    EXPECT_EQ(none, -1);
}

TEST_F(SkinMenuIcons, DarkAndFadedCopiesFollowThePicture)
{
    // This set lives on the stack and is in no list. It must not be counted down with Release,
    // which deletes the set when the count reaches 0.
    CSkinMenuBitmaps set;
    CBitmap bitmap;
    const COLORREF colour = RGB(200, 100, 40);
    bitmap.Attach(SolidBitmap(16, 16, colour));
    ASSERT_EQ(set.AddBitmap(&bitmap, CLR_NONE), 0);
    ASSERT_EQ(set.m_imageList.GetImageCount(), 3);
    EXPECT_EQ(PicturePixel(set.m_imageList, 0, 5, 5), colour);
    EXPECT_EQ(PicturePixel(set.m_imageList, 1, 5, 5), skinmenu::DarkenColor(50, colour));
    // Integer division: 340 / 3 gives 113. The faded copy starts from this grey, is lightened by
    // 100 and then mixed with the menu bar colour, so it depends on the bar colour in force when
    // the picture was added.
    const BYTE grey = (200 + 100 + 40) / 3;
    EXPECT_EQ(PicturePixel(set.m_imageList, 2, 5, 5),
              skinmenu::MixedColor(skinmenu::LightenColor(100, RGB(grey, grey, grey)), CSkinMenu::GetMenuBarColor()));

    // An icon for a command it already has replaces that triple.
    HICON icon = set.m_imageList.ExtractIcon(0);
    // The bitmap's group fills 0 to 2, so the icon for command 77 starts at 3. The second call
    // finds 77 and reuses its place, which keeps the total at 6 instead of 9.
    EXPECT_EQ(set.AddIcon(icon, 77), 3);
    EXPECT_EQ(set.AddIcon(icon, 77), 3);
    EXPECT_EQ(set.m_imageList.GetImageCount(), 6);
    EXPECT_EQ(set.FindImageIndex(77), 3);
    // This array has one entry per picture, not per image, so the icon's entry is at 1 although
    // its images start at 3.
    EXPECT_EQ(set.m_transparentColors[1], 0xFFFFFFFFu);
    DestroyIcon(icon);

    CBitmap other;
    other.Attach(SolidBitmap(8, 8, colour));
    // The set's size was fixed at 16 by 16 by the first picture, so an 8 by 8 bitmap is refused
    // with -1, the same answer as for a null bitmap or icon.
    EXPECT_EQ(set.AddBitmap(&other, CLR_NONE), -1);
    EXPECT_EQ(set.AddBitmap(nullptr, CLR_NONE), -1);
    EXPECT_EQ(set.AddIcon(nullptr, 1), -1);
}

TEST_F(SkinMenuIcons, LookupsByIdAndName)
{
    CSkinMenuIcons set;
    for (UINT id : {5u, 7u, 5u})
        set.m_commandIds.Add(id);
    // The answer is the entry's position times three. Id 5 stands at entries 0 and 2, and the
    // later one gives 2 * 3 = 6; id 7 at entry 1 gives 3.
    EXPECT_EQ(set.FindImageIndex(5), 6); // the last entry wins
    EXPECT_EQ(set.FindImageIndex(7), 3);
    EXPECT_EQ(set.FindImageIndex(9), -1);

    const HINSTANCE module = AfxGetResourceHandle();
    const char16_t name[] = u"TOOLS";
    set.StoreResourceName(name);
    // Compares addresses, not text: the set must keep its own copy, as the caller's buffer may go
    // away first.
    EXPECT_NE(set.m_pszResource, name); // a string name is copied
    // The name is compared with regard to case, and the module has to match too. The set was
    // stored without a module, so the right name with a real module handle still fails.
    const struct {
        LPCWSTR name;
        HINSTANCE module;
        BOOL matches;
    } cases[] = {
        {u"TOOLS", nullptr, TRUE},  {u"tools", nullptr, FALSE},         {u"TOOLS", module, FALSE},
        {nullptr, nullptr, FALSE},  {MAKEINTRESOURCE(300), nullptr, FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(set.MatchesResource(c.name, c.module), c.matches);
    // Storing a number replaces the string name. Afterwards only the same number matches; the text
    // "300" is a string name and not resource 300.
    set.StoreResourceName(MAKEINTRESOURCE(300));
    EXPECT_TRUE(set.MatchesResource(MAKEINTRESOURCE(300), nullptr));
    EXPECT_FALSE(set.MatchesResource(MAKEINTRESOURCE(301), nullptr));
    EXPECT_FALSE(set.MatchesResource(u"300", nullptr));
}

TEST_F(SkinMenuIcons, ToolInfoMatching)
{
    CSkinMenuIcons set;
    set.StoreResourceName(MAKEINTRESOURCE(300));
    set.m_clrTransparent = RGB(255, 0, 255);
    for (UINT id : {101u, 102u})
        set.m_commandIds.Add(id);
    // The words are the resource number, two 16s, and then command ids from the fourth word on,
    // closed by 0. That 0 is essential, because MatchesToolInfo receives a bare pointer and no
    // length. All the set's ids must appear first and in order: {101} is too short and {102, 101}
    // is in the wrong order, while an extra 103 at the end does no harm.
    const struct {
        std::vector<WORD> info;
        COLORREF colour;
        BOOL matches;
    } cases[] = {
        {{300, 16, 16, 101, 102, 0}, RGB(255, 0, 255), TRUE},
        {{300, 16, 16, 101, 102, 103, 0}, RGB(255, 0, 255), TRUE}, // the set's ids come first
        {{300, 16, 16, 101, 0}, RGB(255, 0, 255), FALSE},
        {{300, 16, 16, 102, 101, 0}, RGB(255, 0, 255), FALSE},
        {{301, 16, 16, 101, 102, 0}, RGB(255, 0, 255), FALSE},
        {{0, 16, 16, 101, 102, 0}, RGB(255, 0, 255), FALSE},
        {{300, 16, 16, 101, 102, 0}, 0xFFFFFFFF, FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(set.MatchesToolInfo(c.info.data(), c.colour), c.matches) << c.info[0] << " " << c.info[3];
}

TEST_F(SkinMenuIcons, ToolInfoFindsTheSetOfTheMenusBackground)
{
    auto menu = Popup({101, 0, 102, 103});
    // Created by hand because ToolbarLikeSet appends to the list and does not make it.
    CSkinMenu::m_pSharedMenuIcons = new CTypedPtrList<CPtrList, CSkinMenuIcons*>(10);
    CSkinMenuIcons* icons = ToolbarLikeSet(RGB(255, 0, 255), {101, 102});
    WORD info[] = {300, 16, 16, 101, 102, 0};

    // 0xFFFFFFFF stands for the menu's bitmap background: unset, it matches no
    // set, and bitmap 300 is not there to load.
    EXPECT_FALSE(menu->LoadToolBar(info, 0xFFFFFFFF));
    EXPECT_EQ(RecordOf(*menu, 0)->m_pIcons, nullptr);
    EXPECT_EQ(SharedCount(), 1);
    // With the background set to the set's own transparent colour, the same call now resolves
    // 0xFFFFFFFF to a match and takes the existing set, with no bitmap to load.
    menu->SetBitmapBackground(RGB(255, 0, 255));
    ASSERT_TRUE(menu->LoadToolBar(info, 0xFFFFFFFF));
    EXPECT_EQ(RecordOf(*menu, 0)->m_pIcons, icons);
    EXPECT_EQ(RecordOf(*menu, 0)->m_nIconIndex, 0);
    EXPECT_EQ(RecordOf(*menu, 2)->m_pIcons, icons);
    EXPECT_EQ(RecordOf(*menu, 2)->m_nIconIndex, 3);
    // Command 103 is not in the table, so its item stays without a picture and the count is 2, for
    // 101 and 102.
    EXPECT_EQ(RecordOf(*menu, 3)->m_pIcons, nullptr);
    EXPECT_EQ(icons->m_nRefCount, 2u);
}

TEST_F(SkinMenuIcons, SetMenuIconsOnCommandsNoItemHas)
{
    auto menu = Popup({1, 2});
    CSkinMenu::m_pSharedMenuIcons = new CTypedPtrList<CPtrList, CSkinMenuIcons*>(10);
    CSkinMenuIcons* icons = ToolbarLikeSet(CLR_NONE, {901, 902});
    // Keeps the record pointers so the loop below can tell that the records are the very same
    // objects, not equal replacements.
    const std::vector<CSkinMenuItemData*> before{RecordOf(*menu, 0), RecordOf(*menu, 1)};
    // The answer is the set's reference count after the call. No item has command 901 or 902, so
    // nobody takes a reference and it stays 0.
    EXPECT_EQ(menu->SetMenuIcons(icons), icons->m_nRefCount);
    EXPECT_EQ(icons->m_nRefCount, 0u);
    EXPECT_EQ(menu->GetMenuItemCount(), 2u);
    EXPECT_EQ(menu->m_itemList.GetSize(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(RecordOf(*menu, i), before[static_cast<size_t>(i)]);
        EXPECT_EQ(before[static_cast<size_t>(i)]->m_pIcons, nullptr);
        EXPECT_TRUE(menu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_OWNERDRAW);
    }
    EXPECT_EQ(menu->SetMenuIcons(nullptr), 0u);
}

TEST_F(SkinMenuIcons, ToolbarButtonsGiveTheirPictureIndex)
{
    platform::RegisterToolBarTable(400, {16, 16, {401, 0, 402, 403}});
    auto menu = Popup({});
    int image = -1;
    EXPECT_TRUE(menu->LoadFromToolBar(402, 400, image));
    EXPECT_EQ(image, 1); // separators have no picture
    // Reset so that the next check can tell an index left alone from one written as 0. A caller
    // who needs an index for the first button must therefore set it beforehand.
    image = -1;
    EXPECT_TRUE(menu->LoadFromToolBar(401, 400, image));
    EXPECT_EQ(image, -1); // the first picture leaves the index as it was
    EXPECT_FALSE(menu->LoadFromToolBar(499, 400, image));
    // Two different failures: 499 is not in table 400, and no table 498 is registered. Both answer
    // FALSE.
    EXPECT_FALSE(menu->LoadFromToolBar(401, 498, image));
}

TEST_F(SkinMenuIcons, CheckMarkPictures)
{
    ASSERT_TRUE(WriteBitmap(5, 16, 16, {RGB(0, 0, 255)}));
    ASSERT_TRUE(WriteBitmap(6, 16, 16, {RGB(255, 0, 0)}));
    auto menu = Popup({1});

    // Each pair has one number that is zero or negative. Such a pair is dropped as a whole, and
    // the stored numbers stay at -1.
    const int ignored[][2] = {{0, 5}, {5, 0}, {-1, 6}};
    for (const auto& ids : ignored) {
        menu->LoadCheckmarkBitmap(ids[0], ids[1]);
        EXPECT_EQ(menu->m_pCheckImages, nullptr);
        EXPECT_EQ(menu->m_nCheckBitmapId, -1);
        EXPECT_EQ(menu->m_nCheckSelBitmapId, -1);
    }

    menu->LoadCheckmarkBitmap(5, 6);
    ASSERT_NE(menu->m_pCheckImages, nullptr);
    EXPECT_EQ(menu->m_pCheckImages->GetImageCount(), 2);
    EXPECT_EQ(PicturePixel(*menu->m_pCheckImages, 0, 8, 8), RGB(0, 0, 255));
    EXPECT_EQ(PicturePixel(*menu->m_pCheckImages, 1, 8, 8), RGB(255, 0, 0));

    // Sub-menus share the list; one that loads its own leaves the parent's alone.
    CSkinMenu* sub = menu->AppendODPopupMenu(u"Sub");
    ASSERT_NE(sub, nullptr);
    // The sub-menu borrows the parent's list, and m_bSharedCheckImages records that it does not
    // own the pointer.
    EXPECT_EQ(sub->m_pCheckImages, menu->m_pCheckImages);
    EXPECT_TRUE(sub->m_bSharedCheckImages);
    // The sub-menu lets go of the borrowed pointer without deleting the list. It ends with none
    // because one bitmap is missing, yet it remembers both numbers asked for.
    sub->LoadCheckmarkBitmap(5, 7); // 7 is missing
    EXPECT_EQ(sub->m_pCheckImages, nullptr);
    EXPECT_EQ(sub->m_nCheckSelBitmapId, 7);
    ASSERT_NE(menu->m_pCheckImages, nullptr);
    EXPECT_EQ(menu->m_pCheckImages->GetImageCount(), 2);

    // The menu owns this list, so a failed load leaves it with no check pictures at all and not
    // with the old ones.
    menu->LoadCheckmarkBitmap(7, 6);
    EXPECT_EQ(menu->m_pCheckImages, nullptr);
    EXPECT_EQ(menu->m_nCheckBitmapId, 7);
}

// ---- toolbar tables and bitmap resources, read through the resource calls ----

TEST_F(SkinMenuIcons, ToolbarResourceSkipsSeparatorsAndIsSharedByMenus)
{
    ASSERT_TRUE(ResourcesReadable()) << "toolbar tables and bitmap resources come with the layer";
    platform::RegisterToolBarTable(500, {16, 16, {501, 0, 502, 0, 503}});
    // The bitmap has pictures for the three real buttons only. Separators take no room in it, so
    // 503, fifth in the table, is the third picture.
    ASSERT_TRUE(WriteBitmap(500, 16, 16, {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)}));
    auto first = Popup({501, 503});
    auto second = Popup({502});
    first->SetBitmapBackground(RGB(254, 0, 254)); // no picture has it: nothing is see-through

    ASSERT_TRUE(first->LoadToolBar(500));
    ASSERT_EQ(SharedCount(), 1);
    CSkinMenuIcons* icons = CSkinMenu::m_pSharedMenuIcons->GetHead();
    ASSERT_EQ(icons->m_commandIds.GetSize(), 3);
    EXPECT_EQ(icons->m_commandIds[1], 502u);
    // Three commands with three images each make 9, and 503 starts at 2 * 3 = 6.
    EXPECT_EQ(icons->m_imageList.GetImageCount(), 9);
    EXPECT_EQ(PicturePixel(icons->m_imageList, 6, 4, 4), RGB(0, 0, 255)); // 503's picture
    EXPECT_EQ(RecordOf(*first, 1)->m_nIconIndex, 6);

    ASSERT_TRUE(second->LoadToolBar(500));
    // The second menu finds the set by its resource and loads nothing new, so the list still has
    // one entry.
    EXPECT_EQ(SharedCount(), 1);
    EXPECT_EQ(RecordOf(*second, 0)->m_pIcons, icons);
    EXPECT_EQ(RecordOf(*second, 0)->m_nIconIndex, 3);
    EXPECT_EQ(icons->m_nRefCount, 3u); // one per item that shows a picture
    // Loading a toolbar only gives pictures to items already there: 502 is in the table but is not
    // added to the first menu.
    EXPECT_EQ(first->m_itemList.GetSize(), 2);
    EXPECT_EQ(second->m_itemList.GetSize(), 1);
}

TEST_F(SkinMenuIcons, LoadToolBarsGoesOnPastAMissingOne)
{
    ASSERT_TRUE(ResourcesReadable()) << "toolbar tables and bitmap resources come with the layer";
    platform::RegisterToolBarTable(510, {16, 16, {511}});
    platform::RegisterToolBarTable(530, {16, 16, {531}});
    ASSERT_TRUE(WriteBitmap(510, 16, 16, {RGB(1, 1, 1)}));
    ASSERT_TRUE(WriteBitmap(530, 16, 16, {RGB(3, 3, 3)}));
    auto menu = Popup({511, 531});
    const UINT ids[] = {510, 520, 530};
    // 520 has neither table nor bitmap. The answer is FALSE if any load fails, but the loop goes
    // on and 531 still gets its picture.
    EXPECT_FALSE(menu->LoadToolBars(ids, 3));
    EXPECT_NE(RecordOf(*menu, 0)->m_pIcons, nullptr);
    EXPECT_NE(RecordOf(*menu, 1)->m_pIcons, nullptr);
    EXPECT_TRUE(menu->LoadToolBars(ids, 1));
}

TEST_F(SkinMenuIcons, BitmapResourcesFindASetOfTheirSize)
{
    ASSERT_TRUE(ResourcesReadable()) << "toolbar tables and bitmap resources come with the layer";
    ASSERT_TRUE(WriteBitmap(601, 16, 16, {RGB(9, 9, 9)}));
    ASSERT_TRUE(WriteBitmap(602, 20, 20, {RGB(8, 8, 8)}));
    ASSERT_TRUE(WriteBitmap(603, 20, 20, {RGB(7, 7, 7)}));
    auto menu = Popup({1, 2, 3});
    EXPECT_TRUE(menu->ModifyODMenu(nullptr, 1, 601));
    EXPECT_TRUE(menu->ModifyODMenu(nullptr, 2, 602));
    EXPECT_TRUE(menu->ModifyODMenu(nullptr, 3, 603));
    // Sizes 16, 20 and 20 need two sets; 603 is the second picture in the 20 set and so starts at
    // 3.
    EXPECT_EQ(SharedCount(), 2);
    EXPECT_NE(RecordOf(*menu, 0)->m_pIcons, RecordOf(*menu, 1)->m_pIcons);
    EXPECT_EQ(RecordOf(*menu, 1)->m_pIcons, RecordOf(*menu, 2)->m_pIcons);
    EXPECT_EQ(RecordOf(*menu, 2)->m_nIconIndex, 3);
    EXPECT_EQ(menu->m_iconWidth, 20);

    // The option-text form stores the picture's index, not the bitmap's number.
    menu->SetMenuText(1, u"first");
    // This form finds the item by its present text, which is why the text is set first. The item
    // moves to the 20 set and gets index 3, the place 603 already has there.
    EXPECT_TRUE(menu->ModifyODMenu(u"renamed", u"first", 603));
    EXPECT_EQ(RecordOf(*menu, 0)->m_nIconIndex, 3);
    EXPECT_EQ(RecordOf(*menu, 0)->m_strText, CString(u"renamed"));
    EXPECT_FALSE(menu->ModifyODMenu(u"x", u"none", 603));
}

} // namespace
