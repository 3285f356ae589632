// The skinned combo box: its painted face (frame, arrow image or chevron,
// text), the entry records, the look of an image list, the edit child it finds,
// the owner-drawn list entries and the choice reported by CBN_SELENDOK.
#include "ButtonTestSupport.h"
#include "ControlsTestSupport.h"

#include <Widgetry/SkinComboBox.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace buttontest;

namespace {

constexpr int kComboId = 1401;
constexpr RECT kComboRect{20, 20, 180, 44};
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kArrow = RGB(20, 140, 60);
constexpr COLORREF kArrowOn = RGB(200, 120, 0);
constexpr COLORREF kTextColour = RGB(40, 55, 100);

class ProbeCombo : public CSkinComboBox {
public:
    using CSkinComboBox::m_bArrowHot;
    using CSkinComboBox::m_bHover;
    using CSkinComboBox::m_listBox;
    using CSkinComboBox::m_nCurIndex;
    using CSkinComboBox::m_pEditWnd;
};

// The window is made first and then attached, like a control from a dialog template. The style can
// be chosen because the edit child exists only with CBS_DROPDOWN and image lists are also tried on
// an owner-drawn combo.
struct ComboRig {
    explicit ComboRig(DWORD style = CBS_DROPDOWNLIST)
    {
        CursorAway();
        // The height passed is 200, not the rectangle's 24: for a combo box it includes the list
        // that drops down, while the closed face gets its height from the control.
        hwnd = ::CreateWindowExW(0, u"COMBOBOX", u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, kComboRect.left,
                                 kComboRect.top, kComboRect.right - kComboRect.left, 200, parent.m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboId)), nullptr, nullptr);
        combo.SubclassWindow(hwnd);
    }
    // The face size is asked for at run time since its height is the control's own choice; the
    // tests measure their points from these edges.
    CSize Size() const
    {
        RECT rc{};
        ::GetClientRect(hwnd, &rc);
        return CSize(rc.right, rc.bottom);
    }
    COLORREF Pixel(int x, int y)
    {
        RepaintNow(hwnd);
        return PixelAt(hwnd, x, y);
    }

    ParentWindow parent;
    PictureFiles files;
    ProbeCombo combo;
    HWND hwnd = nullptr;
};

// A 16 x 16 picture of one colour in an image list.
void AddSolidIcon(CImageList& list, COLORREF colour)
{
    // A COLORREF keeps red in its lowest byte while the bitmap wants it above green and blue, so
    // the channels are put together anew: RGB(220, 0, 0) becomes 0xFFDC0000.
    const std::uint32_t argb = 0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    std::vector<std::uint32_t> bits(16 * 16, argb);
    CBitmap bitmap;
    bitmap.CreateBitmap(16, 16, 1, 32, bits.data());
    // Magenta is the mask colour. The tests add red and blue icons, so no pixel of them turns
    // transparent.
    list.Add(&bitmap, RGB(255, 0, 255));
}

// The leftmost column in rows top..bottom of x from..to that is not white; -1 when none.
int FirstInk(HWND hwnd, int from, int to, int top, int bottom, bool* sawColour, COLORREF colour)
{
    // The ends to and bottom are not included. The scan goes on after the first ink so that the
    // wanted colour can still be found further right. sawColour is only ever set to true, so the
    // caller has to start it at false.
    int first = -1;
    for (int x = from; x < to; ++x)
        for (int y = top; y < bottom; ++y) {
            const COLORREF c = PixelAt(hwnd, x, y);
            if (c == colour)
                *sawColour = true;
            if (c != kWhite && first < 0)
                first = x;
        }
    return first;
}

} // namespace

TEST(SkinComboBox, TheFlatFaceShowsFrameArrowImageAndText)
{
    ComboRig rig;
    const CString arrow = rig.files.Solid("dropdown.bmp", kArrow, 12, 14);
    const CString arrowOn = rig.files.Solid("dropdown_on.bmp", kArrowOn, 12, 14);
    rig.combo.SetCombBoxSytle(arrow, arrowOn, RGB(113, 174, 231));
    rig.combo.AddString(u"HEH", 0);
    rig.combo.SetCurSel(0);
    const CSize size = rig.Size();
    const int w = size.cx;
    const int h = size.cy;

    struct Row {
        const char* name;
        int x, y;
        COLORREF colour;
    };
    // The 12 x 14 arrow ends two pixels before the right edge and starts in row 1, so it fills
    // columns w - 14 to w - 3 and rows 1 to 14. The last three rows probe just outside it.
    const Row rows[] = {
        {"frame, top left", 0, 0, RGB(113, 174, 231)},
        {"frame, right edge", w - 1, h / 2, RGB(113, 174, 231)},
        {"arrow, first pixel", w - 2 - 12, 1, kArrow},
        {"arrow, last pixel", w - 3, 1 + 13, kArrow},
        {"two pixels right of the arrow", w - 2, 1, kWhite},
        {"below the arrow", w - 3, 1 + 14, kWhite},
        {"left of the arrow", w - 2 - 13, 1, kWhite},
    };
    RepaintNow(rig.hwnd);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PixelAt(rig.hwnd, row.x, row.y), row.colour);
    }
    bool sawTextColour = false;
    // The search stays inside the frame and in the left half, so neither the frame nor the arrow
    // can count as text.
    const int first = FirstInk(rig.hwnd, 1, w / 2, 3, h - 3, &sawTextColour, kTextColour);
    // A small range and not one column, because the first ink depends on the empty space the font
    // leaves before the glyph.
    EXPECT_GE(first, 4);
    EXPECT_LE(first, 6);
    EXPECT_TRUE(sawTextColour) << "the text is drawn in RGB(40,55,100)";

    // The highlighted image while the mouse is on the arrow.
    CursorInto(rig.hwnd);
    ::SendMessageW(rig.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(w - 5, h / 2));
    EXPECT_TRUE(rig.combo.m_bArrowHot);
    EXPECT_EQ(rig.Pixel(w - 3, 2), kArrowOn);
}

TEST(SkinComboBox, WithoutAnArrowImageTheChevronAndCornersShow)
{
    ComboRig rig;
    const CSize size = rig.Size();
    const int w = size.cx;
    const int h = size.cy;
    const COLORREF chevron = RGB(74, 97, 132);
    struct Row {
        const char* name;
        int x, y;
        COLORREF normal;
        COLORREF hover;
    };
    // Each point is checked twice, at rest and hovered. Frame and corners change colour; the
    // chevron and the white inside it must not. The corners span columns w - 22 to w - 3, and the
    // chevron is centred on w - 12.
    const Row rows[] = {
        {"frame", 0, h / 2, RGB(178, 178, 178), RGB(87, 199, 255)},
        {"top-left corner", w - 22, 2, RGB(231, 239, 255), RGB(206, 219, 239)},
        {"top-right corner", w - 3, 2, RGB(222, 231, 255), RGB(198, 207, 239)},
        {"bottom-left corner", w - 22, h - 3, RGB(222, 227, 255), RGB(198, 207, 231)},
        {"bottom-right corner", w - 3, h - 3, RGB(222, 227, 247), RGB(189, 203, 231)},
        {"chevron tip", w - 12, h / 2 + 2, chevron, chevron},
        {"chevron inner tip", w - 12, h / 2, chevron, chevron},
        {"inside the chevron", w - 12, h / 2 - 3, kWhite, kWhite},
    };
    RepaintNow(rig.hwnd);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PixelAt(rig.hwnd, row.x, row.y), row.normal);
    }
    // Hover, as this control shows it: while the mouse is over the combo box.
    CursorInto(rig.hwnd);
    ::SendMessageW(rig.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, h / 2));
    ASSERT_TRUE(rig.combo.m_bHover);
    RepaintNow(rig.hwnd);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PixelAt(rig.hwnd, row.x, row.y), row.hover);
    }
    // As with the image button, the hover ends when the timer finds the cursor outside, so the
    // cursor moves away before the timer message.
    CursorAway();
    ::SendMessageW(rig.hwnd, WM_TIMER, 1, 0);
    EXPECT_FALSE(rig.combo.m_bHover);
    EXPECT_EQ(rig.Pixel(0, h / 2), RGB(178, 178, 178));
}

TEST(SkinComboBox, RecordsAreFoundByTheirText)
{
    ComboRig rig;
    EXPECT_EQ(rig.combo.AddString(u"甲", 4), 0);
    EXPECT_EQ(rig.combo.AddString(u"乙", 7), 1);
    COMBOBOXITEM own;
    own.nValue = 9;
    own.strText = u"甲";
    EXPECT_EQ(rig.combo.AddString(&own), 2);

    struct Row {
        const char* name;
        int index;
        int value;
    };
    // Records are looked up by text, not by index: entry 2 has the value 9 of its own, but its
    // text also matches the first record, so 4 comes back.
    const Row rows[] = {{"first", 0, 4}, {"second", 1, 7}, {"same text as the first", 2, 4}, {"no entry", 5, -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        COMBOBOXITEM found;
        // A mark to recognise an untouched record: for index 5 there is no entry, and the -1 must
        // still be there after the call.
        found.nValue = -1;
        rig.combo.GetItemComboInfo(row.index, &found);
        EXPECT_EQ(found.nValue, row.value);
    }
    // The return value is the number of entries left, 3 - 1 = 2. The record belonging to the entry
    // must go with it, or the lookup below would still find the value 4.
    EXPECT_EQ(rig.combo.DeleteItem(0), 2);
    COMBOBOXITEM found;
    rig.combo.GetItemComboInfo(1, &found);  // the other 甲: its own record is what is left
    EXPECT_EQ(found.nValue, 9);
    EXPECT_EQ(rig.combo.DeleteItem(8), CB_ERR);
}

TEST(SkinComboBox, AnImageListSetsItemHeightsAndTheFaceFont)
{
    ComboRig rig(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
    CImageList images;
    images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 1);
    rig.combo.SetImageList(&images, 16);
    EXPECT_EQ(rig.combo.GetItemHeight(0), 21);
    // Index -1 asks for the height of the closed face, which follows the image size of 16, whereas
    // the list entries are given 21.
    EXPECT_EQ(rig.combo.GetItemHeight(-1), 16);
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(rig.hwnd, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONT log{};
    ASSERT_GT(::GetObjectW(font, sizeof(log), &log), 0);
    // A negative height means the size of the characters without extra leading: 9.6 * 96 / 72 =
    // 12.8, rounded to 13.
    EXPECT_EQ(log.lfHeight, -13);  // 9.6 points at 96 dots per inch
    EXPECT_EQ(std::u16string(log.lfFaceName), u"Arial");
}

TEST(SkinComboBox, TheEditChildIsFoundAndPlacedBesideTheIcon)
{
    ComboRig rig(CBS_DROPDOWN);
    CImageList images;
    // No pictures are added; for the place of the edit child only the size of 16 matters.
    images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 1);
    rig.combo.SetImageList(&images, 16);
    HWND edit = ::GetWindow(rig.hwnd, GW_CHILD);
    ASSERT_NE(edit, nullptr);
    ::SetWindowLongPtrW(edit, GWL_STYLE, ::GetWindowLongPtrW(edit, GWL_STYLE) | ES_READONLY);
    RepaintNow(edit);  // its colour request introduces it
    Pump();
    ASSERT_NE(rig.combo.m_pEditWnd, nullptr);
    // FromHandlePermanent knows only windows that are attached to a lasting object, so this shows
    // that the edit child was really taken over and not just wrapped for a moment.
    EXPECT_EQ(CWnd::FromHandlePermanent(edit), rig.combo.m_pEditWnd);
    const LONG_PTR style = ::GetWindowLongPtrW(edit, GWL_STYLE);
    // The read-only style was added by hand above, so its absence shows that the combo removes it
    // when it takes over the edit child.
    EXPECT_FALSE(style & ES_READONLY);
    EXPECT_TRUE(style & ES_AUTOHSCROLL);
    const RECT placed = controlstest::RectInParent(edit);
    const CSize size = rig.Size();
    // The icon's 16 pixels plus one for the gap. On the right, 22 pixels stay free for the arrow
    // area, the same width the corner points of the chevron test use.
    EXPECT_EQ(placed.left, 16 + 1);
    EXPECT_EQ(placed.top, 4);
    EXPECT_EQ(placed.right, size.cx - 22);
}

TEST(SkinComboBox, OwnerDrawnEntriesAndTheChoiceFromTheList)
{
    ParentWindow parent;
    ProbeCombo combo;
    // Made through Create and not attached afterwards as in the rig, so the object is in place
    // while the window is being set up. The entries here come out 22 high, against 21 for the
    // attached combo.
    ASSERT_TRUE(combo.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(20, 20, 180, 200),
                             &parent, kComboId));
    CImageList images;
    images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 1);
    // The order gives the image numbers used below: red becomes 0 and blue 1.
    AddSolidIcon(images, RGB(220, 0, 0));
    AddSolidIcon(images, RGB(0, 0, 220));
    combo.SetImageList(&images, 16);
    combo.AddString(u"零", 0);
    combo.AddString(u"一", 1);
    // The third entry shares image 1 with the second, so the choice at the end is told apart by
    // index and text, not by icon.
    combo.AddString(u"二", 1);
    EXPECT_EQ(combo.GetItemHeight(1), 22);  // measured: image size + 6

    combo.SetCurSel(0);
    combo.ShowDropDown(TRUE);
    Pump();
    HWND list = combo.m_listBox.m_hWnd;
    // ASSERT, because everything after this sends messages to the list window. The object is
    // attached only after the list has dropped down and its messages have been handled.
    ASSERT_NE(list, nullptr) << "the list introduced itself by asking for colours";
    ::SendMessageW(list, LB_SETCURSEL, 0, 0);  // the highlighted entry
    RepaintNow(list);
    RECT first{};
    RECT second{};
    ::SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    ::SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    const int mid0 = (first.top + first.bottom) / 2;
    const int mid1 = (second.top + second.bottom) / 2;
    struct Row {
        const char* name;
        int x, y;
        COLORREF colour;
    };
    // An entry's icon starts 3 pixels from its left edge, and 8 more lead to the middle of the
    // 16-pixel picture. The second entry's blue shows that the icon is taken from its record.
    const Row rows[] = {
        {"highlighted entry's frame", first.left + 1, mid0, RGB(0, 255, 255)},
        {"highlighted entry's icon", first.left + 3 + 8, mid0, RGB(220, 0, 0)},
        {"other entry's ground", second.left + 1, mid1, kWhite},
        {"other entry's icon from its record", second.left + 3 + 8, mid1, RGB(0, 0, 220)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PixelAt(list, row.x, row.y), row.colour);
    }

    // A click on the third entry chooses it: CBN_SELENDOK keeps its index.
    RECT third{};
    ::SendMessageW(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&third));
    ::SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(third.left + 30, (third.top + third.bottom) / 2));
    // Releasing the button over an entry closes the list. Three things must then agree on the
    // third entry: the selection, the index the control keeps itself, and the text it shows.
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(combo.m_nCurIndex, 2);
    CString shown;
    combo.GetWindowText(shown);
    EXPECT_EQ(shown, CString(u"二"));
}
