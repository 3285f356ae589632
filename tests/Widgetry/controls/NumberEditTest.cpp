// The number edit: which typed characters it lets through, what it does on
// gaining and losing the focus, the unchecked roads (program, paste), its frame.
#include "EditTestSupport.h"

#include <Widgetry/NumberEdit.h>

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace edittest;

namespace {

// Checks a number edit by feeding it text along different roads and comparing what remains in the
// field. NumberRig attaches the edit to a real window and sets its limits, and Start places a text
// and selection before a key is typed. Typed characters are tested against the digit limits, the
// sign and the dot, while text set by program or pasted goes in unchecked. Leaving the field and
// the edit's own SetWindowTextW complete a trailing dot, so the road by which a test sets its text
// matters.
struct NumberRig {
    explicit NumberRig(UINT integers = 6, UINT decimals = 2, BOOL positive = FALSE)
    {
        hwnd = parent.AddEdit();
        edit.SubclassWindow(hwnd);
        edit.SetIntegerDigits(integers);
        edit.SetDecimalDigits(decimals);
        edit.SetPositiveNumber(positive);
    }
    // The text set unchecked and the selection placed, as a screen leaves them.
    void Start(const char16_t* text, int start, int end)
    {
        // This is the edit's own setter, which completes a trailing dot: a start text of "12."
        // would stand in the field as "12.0".
        edit.SetWindowTextW(text);
        Select(hwnd, start, end);
    }

    // Declared before the edit, so the parent window is still there when the edit object is
    // destroyed.
    EditParent parent;
    CNumberEdit edit;
    HWND hwnd = nullptr;
};

// One key typed at a given selection under given limits, and the text that must result. A refused
// key shows as an unchanged text.
struct KeyCase {
    const char* name;
    UINT integers;
    UINT decimals;
    BOOL positive;
    const char16_t* text;
    // Equal values mean a caret without a selection.
    int start, end;  // the selection when the key comes
    char16_t key;
    const char16_t* expected;
};

// A limit applies to the part of the number where the key lands, and the text is judged as it
// would become. With two decimals, a dot after "12" in "12345" would leave three and is refused,
// while one place later it gives "123.45". Selected text counts as gone: replacing the 3 of "1.23"
// by 9 gives "1.29". Full-width digits get past the limits, so two integer digits can become
// three.
const KeyCase kKeyCases[] = {
    {"a digit into an empty field", 6, 2, FALSE, u"", 0, 0, u'5', u"5"},
    {"a letter is refused", 6, 2, FALSE, u"12", 2, 2, u'a', u"12"},
    {"a plus sign is refused", 6, 2, FALSE, u"12", 0, 0, u'+', u"12"},
    {"nine digits refuse a tenth at the end", 9, 2, FALSE, u"123456789", 9, 9, u'1', u"123456789"},
    {"nine digits refuse a tenth inside", 9, 2, FALSE, u"123456789", 4, 4, u'1', u"123456789"},
    {"nine digits take a dot at the end", 9, 2, FALSE, u"123456789", 9, 9, u'.', u"123456789."},
    {"a full integer part takes decimals", 9, 2, FALSE, u"123456789.1", 11, 11, u'2', u"123456789.12"},
    {"a full integer part refuses a digit before the dot", 2, 2, FALSE, u"12.3", 1, 1, u'5', u"12.3"},
    {"a digit before the dot while the integer part has room", 6, 2, FALSE, u"1.23", 1, 1, u'5', u"15.23"},
    {"full decimals refuse a third at the end", 6, 2, FALSE, u"1.23", 4, 4, u'4', u"1.23"},
    {"full decimals: a selected decimal is replaced", 6, 2, FALSE, u"1.23", 3, 4, u'9', u"1.29"},
    {"a second dot is refused", 6, 2, FALSE, u"1.2", 3, 3, u'.', u"1.2"},
    {"no dot without decimal places", 6, 0, FALSE, u"12", 2, 2, u'.', u"12"},
    {"a dot leaving too many decimals is refused", 6, 2, FALSE, u"12345", 2, 2, u'.', u"12345"},
    {"a dot leaving two decimals", 6, 2, FALSE, u"12345", 3, 3, u'.', u"123.45"},
    {"a minus sign at the start", 6, 2, FALSE, u"12", 0, 0, u'-', u"-12"},
    {"a minus sign elsewhere is refused", 6, 2, FALSE, u"12", 1, 1, u'-', u"12"},
    {"a second minus sign is refused", 6, 2, FALSE, u"-12", 0, 0, u'-', u"-12"},
    {"positive only refuses the minus sign", 6, 2, TRUE, u"", 0, 0, u'-', u""},
    {"nothing in front of a leading minus sign", 6, 2, FALSE, u"-5", 0, 0, u'3', u"-5"},
    {"a minus sign does not count as an integer digit", 3, 2, FALSE, u"-12", 3, 3, u'3', u"-123"},
    {"the whole text selected is replaced", 6, 2, FALSE, u"123.45", 0, 6, u'7', u"7"},
    {"backspace is never checked", 6, 2, FALSE, u"1.23", 4, 4, u'\b', u"1.2"},
    {"Ctrl+V typed as a character does nothing", 6, 2, FALSE, u"12", 2, 2, 0x16, u"12"},
    {"Ctrl+A typed as a character does nothing", 6, 2, FALSE, u"12", 2, 2, 0x01, u"12"},
    {"a full-width digit arrives as a digit past the limits", 2, 2, FALSE, u"12", 2, 2, 0xFF13, u"123"},
    {"a full-width digit after full decimals", 6, 2, FALSE, u"1.23", 4, 4, 0xFF10, u"1.230"},
    {"an ideographic space arrives as a space", 6, 2, FALSE, u"12", 2, 2, 0x3000, u"12 "},
};

} // namespace

TEST(NumberEditTest, TypedCharacters)
{
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        NumberRig rig(c.integers, c.decimals, c.positive);
        rig.Start(c.text, c.start, c.end);
        Type(rig.hwnd, std::u16string(1, c.key));
        EXPECT_EQ(TextOf(rig.hwnd), c.expected);
    }
}

TEST(NumberEditTest, TypingANumberThroughTheKeyboard)
{
    NumberRig rig(9, 2);
    rig.Start(u"", 0, 0);
    // Traced key by key: "-12" goes in, the letter is refused, "3.4" gives "-123.4", the second
    // dot is refused, 5 fills the second decimal and 6 finds no room.
    Type(rig.hwnd, u"-12a3.4.56");
    EXPECT_EQ(TextOf(rig.hwnd), u"-123.45");
    EXPECT_DOUBLE_EQ(rig.edit.GetDouble(), -123.45);
    EXPECT_EQ(rig.edit.GetLong(), -123);
}

TEST(NumberEditTest, LeavingTheField)
{
    // Leaving the field changes two of these texts: the lone minus sign and the trailing dot. The
    // limits are not applied again, so "1.234" keeps three decimals although the rig allows two.
    struct Case {
        const char* name;
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        {"empty stays empty", u"", u""},
        {"a lone minus sign is emptied", u"-", u""},
        {"a trailing dot gets a zero", u"12.", u"12.0"},
        {"a leading dot stays", u".5", u".5"},
        {"no dot stays", u"3", u"3"},
        {"fewer decimals than allowed stay", u"1.5", u"1.5"},
        {"more decimals than allowed stay", u"1.234", u"1.234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumberRig rig;
        // Gives the focus somewhere to go, so that the edit really loses it.
        HWND other = rig.parent.AddButton();
        ::SetFocus(rig.hwnd);
        // Set as the user would leave it: WM_SETTEXT skips the completion of SetWindowTextW.
        ::SetWindowTextW(rig.hwnd, c.text);
        ::SetFocus(other);
        EXPECT_EQ(TextOf(rig.hwnd), c.expected);
    }
}

TEST(NumberEditTest, GainingTheFocusSelectsTheTextAndTheFocusNotesStayWithTheEdit)
{
    NumberRig rig;
    HWND other = rig.parent.AddButton();
    rig.Start(u"12.5", 1, 1);
    // Drops the notifications caused by the set-up, so the counts below come from the focus
    // changes and the typed key.
    rig.parent.notifications.clear();
    ::SetFocus(rig.hwnd);
    // The caret stood at 1; gaining the focus replaces that with the whole text, four characters.
    EXPECT_EQ(Selection(rig.hwnd), std::make_pair(0, 4));
    Type(rig.hwnd, u"7");
    EXPECT_EQ(TextOf(rig.hwnd), u"7") << "typing replaces the selected text";
    ::SetFocus(other);
    EXPECT_EQ(rig.parent.Count(EN_SETFOCUS), 0);
    EXPECT_EQ(rig.parent.Count(EN_KILLFOCUS), 0);
    EXPECT_GT(rig.parent.Count(EN_CHANGE), 0) << "the other notifications reach the parent";
}

TEST(NumberEditTest, TextsSetOrPastedAreNotChecked)
{
    // A name and a function that pastes the clipboard into the given edit. The lambdas capture
    // nothing, which is what lets them convert to plain function pointers.
    struct Road {
        const char* name;
        void (*paste)(HWND);
    } roads[] = {
        {"WM_PASTE", [](HWND edit) { ::SendMessageW(edit, WM_PASTE, 0, 0); }},
        {"Shift+Insert", [](HWND edit) { ShiftInsert(edit); }},
        {"the context menu", [](HWND edit) { EXPECT_TRUE(ChooseFromContextMenu(edit, u"粘贴(&P)"_qs)); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // Set as strictly as the pasted text is wrong: it brings a minus sign, letters and three
        // decimals.
        NumberRig rig(2, 2, TRUE);
        ::SetFocus(rig.hwnd);
        // Comes after the focus, because gaining it selects the whole text. In the other order the
        // paste would replace the "1" instead of following it.
        rig.Start(u"1", 1, 1);
        QGuiApplication::clipboard()->setText(QStringLiteral("-ab.123"));
        road.paste(rig.hwnd);
        EXPECT_EQ(TextOf(rig.hwnd), u"1-ab.123");
        // Reading stops at the first character that cannot continue the number, here the minus
        // sign after the 1.
        EXPECT_DOUBLE_EQ(rig.edit.GetDouble(), 1.0) << "what wcstod reads";
    }
}

TEST(NumberEditTest, SetWindowTextCompletesATrailingDotOnly)
{
    struct Case {
        const char* name;
        const char16_t* text;
        const char16_t* expected;
        double value;
    } cases[] = {
        {"a trailing dot", u"12.", u"12.0", 12.0},
        {"a lone dot", u".", u".", 0.0},
        {"a leading dot", u".5", u".5", 0.5},
        {"letters are not checked", u"12ab", u"12ab", 12.0},
        {"empty", u"", u"", 0.0},
    };
    // One rig serves all the cases, since each call replaces the whole text.
    NumberRig rig;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.edit.SetWindowTextW(c.text);
        EXPECT_EQ(TextOf(rig.hwnd), c.expected);
        // The value comes from the leading part that reads as a number: "12ab" gives 12, and a
        // lone dot or an empty text gives 0.
        EXPECT_DOUBLE_EQ(rig.edit.GetDouble(), c.value);
    }
}

TEST(NumberEditTest, DrawsAFlatFrameWithAWhiteRing)
{
    NumberRig rig;
    RepaintNow(rig.hwnd);
    EXPECT_EQ(PixelAt(rig.hwnd, 0, 0), RGB(178, 178, 178));
    // The far corner of the frame; with the near corner above it shows that the frame spans the
    // whole edit.
    EXPECT_EQ(PixelAt(rig.hwnd, 159, 21), RGB(178, 178, 178));
    EXPECT_EQ(PixelAt(rig.hwnd, 1, 1), RGB(255, 255, 255));
    EXPECT_EQ(PixelAt(rig.hwnd, 5, 10), RGB(255, 255, 255)) << "the field is white";
}
