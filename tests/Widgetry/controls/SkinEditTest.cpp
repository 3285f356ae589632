// The skinned edit: its cue text, the length limit, the numeric mode, the
// frame in its states and the messages it sends.
#include "EditTestSupport.h"

#include <Widgetry/SkinEdit.h>
#include <Widgetry/VantorWTS.h>

#include <gtest/gtest.h>

using namespace edittest;

namespace {

// Frame colours expected before any SetBorderStyles call. A disabled edit is expected to show
// kBorder too, whatever normal colour was set.
constexpr COLORREF kBorder = RGB(149, 149, 149);
constexpr COLORREF kHoverBorder = RGB(87, 199, 255);
constexpr COLORREF kCueGrey = RGB(149, 149, 149);

// Makes the fade step and hover flag public, so a test can read them or put the frame into an
// exact state without moving the mouse and waiting for the fade.
class ProbeEdit : public CSkinEdit {
public:
    using CSkinEdit::m_nFadeStep;
    using CSkinEdit::m_nHover;
};

// One edit inside its own parent window, with a button beside it that can take the focus away. The
// tests type or send messages to hwnd and read back its text, colours or pixels, while settings go
// through edit. Each rig starts with an empty text and default settings.
struct SkinRig {
    explicit SkinRig(DWORD style = ES_AUTOHSCROLL, DWORD exStyle = WS_EX_CLIENTEDGE, const RECT& rect = kEditRect)
    {
        // The window exists with its full style before edit subclasses it. The ES_NUMBER test
        // depends on this order, because the skin has to find the bit already set.
        hwnd = parent.AddEdit(style, exStyle, u"", rect);
        other = parent.AddButton();
        edit.SubclassWindow(hwnd);
    }
    // Puts the text in through the global ::SetWindowTextW, not the member of CSkinEdit, which in
    // numeric mode refuses or completes what it is given. The selection comes second because a new
    // text resets it.
    void Start(const char16_t* text, int start, int end)
    {
        ::SetWindowTextW(hwnd, text);
        Select(hwnd, start, end);
    }

    // Members are destroyed in reverse order, so edit goes before the parent that holds its
    // window.
    EditParent parent;
    ProbeEdit edit;
    HWND hwnd = nullptr;
    HWND other = nullptr;
};

} // namespace

// The cue reads back through TextOf just like typed text, so IsShowingTips is what tells the two
// apart. The test walks one edit through focus, typing, clearing by the program and leaving it
// empty, and each step relies on the state left by the one before.
TEST(SkinEditTest, TheCueShowsGreyGoesWithTheFocusAndComesBackWhenEmpty)
{
    SkinRig rig;
    const CString cue = u"请输入名称";
    rig.edit.SetTips(u"");
    EXPECT_EQ(TextOf(rig.hwnd), u"") << "an empty cue changes nothing";
    rig.edit.SetTips(cue);
    EXPECT_EQ(TextOf(rig.hwnd), u"请输入名称");
    EXPECT_TRUE(rig.edit.IsShowingTips());
    RepaintNow(rig.hwnd);
    EXPECT_EQ(TextColorOf(rig.hwnd), kCueGrey) << "after the first frame paint";

    ::SetFocus(rig.hwnd);
    EXPECT_EQ(TextOf(rig.hwnd), u"") << "the focus clears the cue";
    EXPECT_EQ(TextColorOf(rig.hwnd), RGB(0, 0, 0));
    Type(rig.hwnd, u"ab");
    ::SetFocus(rig.other);
    EXPECT_EQ(TextOf(rig.hwnd), u"ab");
    EXPECT_FALSE(rig.edit.IsShowingTips());

    // The focus is on the button here, so no focus change follows to bring the cue back. It
    // returns with the next paint, which is why RepaintNow has to come before the text is read.
    rig.edit.SetWindowTextW(u"");
    RepaintNow(rig.hwnd);
    EXPECT_EQ(TextOf(rig.hwnd), u"请输入名称") << "emptied by the program: back at the next paint";
    EXPECT_EQ(TextColorOf(rig.hwnd), kCueGrey);

    ::SetFocus(rig.hwnd);
    ::SetFocus(rig.other);
    EXPECT_EQ(TextOf(rig.hwnd), u"请输入名称") << "left empty: back at once";
    EXPECT_TRUE(rig.edit.IsShowingTips());

    // The cue is showing again at this point, so the expected text is "x" alone and not "x" joined
    // to the cue.
    Type(rig.hwnd, u"x");
    EXPECT_EQ(TextOf(rig.hwnd), u"x") << "the first typed character replaces the cue";
}

// The limit applies to characters as they are typed and counts the text that would result. With a
// limit of 5, "f" at the end of "abcde" would make six and is refused, but over the selected "b"
// it gives "afcde", still five. A dot is let through even as the sixth character.
TEST(SkinEditTest, TheLengthLimit)
{
    struct Case {
        const char* name;
        const char16_t* text;
        // Equal values place a bare caret; differing values select the characters from start up
        // to, but not including, end.
        int start, end;
        char16_t key;
        const char16_t* expected;
    } cases[] = {
        {"a sixth character is refused", u"abcde", 5, 5, u'f', u"abcde"},
        {"it replaces a selection", u"abcde", 1, 2, u'f', u"afcde"},
        {"backspace passes", u"abcde", 5, 5, u'\b', u"abcd"},
        {"a dot passes", u"abcde", 5, 5, u'.', u"abcde."},
        {"the fifth character fits", u"abcd", 4, 4, u'e', u"abcde"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinRig rig;
        rig.edit.SetTextLengLimit(5);
        rig.Start(c.text, c.start, c.end);
        Type(rig.hwnd, std::u16string(1, c.key));
        EXPECT_EQ(TextOf(rig.hwnd), c.expected);
        // The limit must stay out of the control's own setting, which would also refuse the dot
        // that the "a dot passes" case lets in.
        EXPECT_NE(::SendMessageW(rig.hwnd, EM_GETLIMITTEXT, 0, 0), 5) << "not the edit's own limit";
    }
}

// Each key is judged by the number it would leave behind. With two places, "5" after "12.34" would
// give three decimals and is refused. A dot at position 1 of "12345" would give "1.2345", four
// decimals, and is refused as well, while a dot at the end of "12" leaves none and passes.
TEST(SkinEditTest, NumericTyping)
{
    struct Case {
        const char* name;
        int limit;
        const char16_t* text;
        int start, end;
        char16_t key;
        const char16_t* expected;
    } cases[] = {
        {"12.345 cannot be typed", 0, u"12.34", 5, 5, u'5', u"12.34"},
        {"12.34 can", 0, u"12.3", 4, 4, u'4', u"12.34"},
        {"a letter is refused", 0, u"12", 2, 2, u'a', u"12"},
        {"a plus sign into an empty field", 0, u"", 0, 0, u'+', u"+"},
        {"a plus sign at the start", 0, u"5", 0, 0, u'+', u"+5"},
        {"a plus sign elsewhere is refused", 0, u"5", 1, 1, u'+', u"5"},
        {"a plus sign after a minus sign is refused", 0, u"-5", 0, 0, u'+', u"-5"},
        {"a minus sign at the start", 0, u"12", 0, 0, u'-', u"-12"},
        {"a minus sign elsewhere is refused", 0, u"12", 2, 2, u'-', u"12"},
        {"nothing in front of a minus sign", 0, u"-5", 0, 0, u'3', u"-5"},
        {"the selection is not cut out first", 0, u"-5", 0, 2, u'3', u"-5"},
        {"a dot at the end", 0, u"12", 2, 2, u'.', u"12."},
        {"a dot leaving too many decimals is refused", 0, u"12345", 1, 1, u'.', u"12345"},
        {"the limit less the places bounds the integer part", 6, u"1234", 4, 4, u'5', u"1234"},
        {"a dot after a full integer part", 6, u"1234", 4, 4, u'.', u"1234."},
        {"no integer bound without a limit", 0, u"1234", 4, 4, u'5', u"12345"},
        {"Ctrl+V typed as a character does nothing", 0, u"12", 2, 2, 0x16, u"12"},
        {"backspace passes", 0, u"12.34", 5, 5, u'\b', u"12.3"},
        {"full-width digits are not converted", 0, u"12", 2, 2, 0xFF11, u"12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinRig rig;
        // Two places in every case, so a limit of 6 leaves 6 - 2 = 4 integer digits and a fifth
        // digit after "1234" is refused. A limit of 0 sets no bound, and the same key then gives
        // "12345".
        rig.edit.EnableOnlyDigitalInput(TRUE, 2);
        rig.edit.SetTextLengLimit(c.limit);
        // A selection is not removed before the key is judged. With all of "-5" selected, "3"
        // counts as typed at position 0, in front of the minus sign, and is refused although
        // replacing the selection would have left a plain "3".
        rig.Start(c.text, c.start, c.end);
        Type(rig.hwnd, std::u16string(1, c.key));
        EXPECT_EQ(TextOf(rig.hwnd), c.expected);
    }
}

// Completion happens when the focus leaves, so each case takes the focus, sets a raw text and
// moves the focus to the button. Texts with digits are rounded or padded to the places: "1.239"
// becomes "1.24" and ".5" becomes "0.50". A sign or dot alone becomes "0" without decimals, while
// an empty text becomes "0.00". With no places, "12." only gains its missing digit.
TEST(SkinEditTest, ANumericEditCompletesItsNumberWhenLeft)
{
    struct Case {
        const char* name;
        int decimals;
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        {"empty", 2, u"", u"0.00"},
        {"a lone minus sign", 2, u"-", u"0"},
        {"a lone plus sign", 2, u"+", u"0"},
        {"a lone dot", 2, u".", u"0"},
        {"a leading dot", 2, u".5", u"0.50"},
        {"a trailing dot", 2, u"12.", u"12.00"},
        {"an integer", 2, u"3", u"3.00"},
        {"a negative number", 2, u"-1.5", u"-1.50"},
        {"rounded to the places", 2, u"1.239", u"1.24"},
        {"four places", 4, u"1", u"1.0000"},
        {"no places: only completed", 0, u"12.", u"12.0"},
        {"no places: empty", 0, u"", u"0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinRig rig;
        rig.edit.EnableOnlyDigitalInput(TRUE, c.decimals);
        ::SetFocus(rig.hwnd);
        ::SetWindowTextW(rig.hwnd, c.text);
        ::SetFocus(rig.other);
        EXPECT_EQ(TextOf(rig.hwnd), c.expected);
    }
}

// EnableOnlyDigitalInput is never called here: subclassing an edit that has ES_NUMBER is enough to
// switch numeric mode on. The bit has to go because the control would otherwise accept digits only
// and refuse the dot.
TEST(SkinEditTest, ANumberStyleEditBecomesNumericWithTwoPlaces)
{
    SkinRig rig(ES_AUTOHSCROLL | ES_NUMBER);
    EXPECT_FALSE(::GetWindowLongPtrW(rig.hwnd, GWL_STYLE) & ES_NUMBER) << "the style bit is taken off";
    ::SetFocus(rig.hwnd);
    Type(rig.hwnd, u"1.5");
    EXPECT_EQ(TextOf(rig.hwnd), u"1.5") << "the edit itself no longer refuses the dot";
    ::SetFocus(rig.other);
    EXPECT_EQ(TextOf(rig.hwnd), u"1.50");
    EXPECT_DOUBLE_EQ(rig.edit.GetValue(), 1.5);
    // The fraction is cut off, not rounded: 1.50 gives 1.
    EXPECT_EQ(rig.edit.GetValueInt(), 1);
    EXPECT_TRUE(rig.edit.IsKindOf(RUNTIME_CLASS(CSkinEdit)));
}

// Unlike leaving the field, setting the text neither rounds nor pads to the places: ".5" becomes
// "0.5", not "0.50", and an empty text stays empty.
TEST(SkinEditTest, SetWindowTextInNumericMode)
{
    struct Step {
        const char* name;
        const char16_t* text;
        const char16_t* expected;
    } steps[] = {
        {"a number", u"5", u"5"},
        {"a letter leaves the previous text", u"12a", u"5"},
        {"a leading dot gets a zero", u".5", u"0.5"},
        {"a trailing dot gets a zero", u"12.", u"12.0"},
        {"a leading sign", u"+3", u"+3"},
        {"a sign elsewhere leaves the previous text", u"3+", u"+3"},
        {"empty", u"", u""},
    };
    // One edit serves all the steps, so their order matters. "12a" is refused and leaves the "5"
    // of the step before, and "3+" leaves "+3".
    SkinRig rig;
    rig.edit.EnableOnlyDigitalInput(TRUE, 2);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        rig.edit.SetWindowTextW(s.text);
        EXPECT_EQ(TextOf(rig.hwnd), s.expected);
    }
    rig.edit.EnableOnlyDigitalInput(FALSE, 2);
    rig.edit.SetWindowTextW(u"12.");
    EXPECT_EQ(TextOf(rig.hwnd), u"12.") << "a text edit takes any text";
}

// The three colours differ from each other and from the defaults, so a single pixel shows which
// state was painted.
TEST(SkinEditTest, TheFrameInItsStates)
{
    constexpr COLORREF kNormal = RGB(10, 60, 110);
    constexpr COLORREF kHover = RGB(200, 100, 0);
    constexpr COLORREF kBack = RGB(250, 250, 200);
    SkinRig rig;
    RepaintNow(rig.hwnd);
    EXPECT_EQ(PixelAt(rig.hwnd, 0, 0), kBorder) << "default border";
    EXPECT_EQ(PixelAt(rig.hwnd, 1, 1), RGB(255, 255, 255)) << "default ring";

    rig.edit.SetBorderStyles(kNormal, kHover, 0);
    rig.edit.SetTextColor(RGB(0, 0, 0), kBack);
    RepaintNow(rig.hwnd);
    EXPECT_EQ(PixelAt(rig.hwnd, 0, 0), kNormal);
    // Checks the far side of the frame as well, so these coordinates have to follow the size of
    // kEditRect.
    EXPECT_EQ(PixelAt(rig.hwnd, 159, 21), kNormal);
    EXPECT_EQ(PixelAt(rig.hwnd, 1, 1), kBack) << "the ring in the background colour";

    // Sets the hover state by hand and sends WM_NCPAINT, whose wParam of 1 asks for the whole
    // frame. Step 255 is the full hover colour, 0 the normal one, and values between mix the two.
    rig.edit.m_nHover = 1;
    rig.edit.m_nFadeStep = 255;
    ::SendMessageW(rig.hwnd, WM_NCPAINT, 1, 0);
    EXPECT_EQ(PixelAt(rig.hwnd, 0, 0), kHover) << "hovered";
    rig.edit.m_nFadeStep = 128;
    ::SendMessageW(rig.hwnd, WM_NCPAINT, 1, 0);
    // The expected mix comes from AlphaPixel and not from a literal colour, so the edit has to
    // agree with that function, its rounding included.
    CVantorWTS wts;
    EXPECT_EQ(PixelAt(rig.hwnd, 0, 0), wts.AlphaPixel(kNormal, kHover, 128)) << "half way";
    // Ends the hover by hand, so that the disabled frame is not judged with a half-finished fade
    // still set.
    rig.edit.m_nHover = 0;
    rig.edit.m_nFadeStep = 0;

    ::EnableWindow(rig.hwnd, FALSE);
    RepaintNow(rig.hwnd);
    // The disabled state ignores kNormal and kBack and goes back to the default border and white.
    EXPECT_EQ(PixelAt(rig.hwnd, 0, 0), kBorder) << "the disabled border";
    EXPECT_EQ(PixelAt(rig.hwnd, 1, 1), RGB(255, 255, 255)) << "the disabled background";
    EXPECT_EQ(TextColorOf(rig.hwnd), RGB(60, 60, 60)) << "the fixed text colour";
}

TEST(SkinEditTest, TheHoverFadesInAndOut)
{
    SkinRig rig;
    RepaintNow(rig.hwnd);
    MouseOver(rig.hwnd);
    // The colour changes over time, so the pixel is polled until the final colour appears, and
    // only then is the step compared with its end value.
    EXPECT_TRUE(WaitFor([&] { return PixelAt(rig.hwnd, 0, 0) == kHoverBorder; }));
    EXPECT_EQ(rig.edit.m_nFadeStep, 255);
    // The cursor is moved off before WM_MOUSELEAVE is sent, so that its real position agrees with
    // the message.
    buttontest::CursorAway();
    ::SendMessageW(rig.hwnd, WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return PixelAt(rig.hwnd, 0, 0) == kBorder; }));
    EXPECT_EQ(rig.edit.m_nFadeStep, 0);
}

TEST(SkinEditTest, RoundedFramesAndTheSystemFrame)
{
    SkinRig rounded;
    // The last argument turns rounding on. With 0, as in TheFrameInItsStates, the corner pixel has
    // the border colour; here only the corner gives way and the middle of the top edge keeps the
    // border.
    rounded.edit.SetBorderStyles(kBorder, kHoverBorder, 1);
    RepaintNow(rounded.hwnd);
    EXPECT_EQ(PixelAt(rounded.hwnd, 0, 0), kParentColor) << "the corner shows the parent";
    EXPECT_EQ(PixelAt(rounded.hwnd, 80, 0), kBorder);

    // WS_BORDER without WS_EX_CLIENTEDGE: the border keeps the system colour although the edit is
    // skinned and has a cue.
    SkinRig plain(ES_AUTOHSCROLL | WS_BORDER, 0);
    plain.edit.SetTips(u"提示");
    RepaintNow(plain.hwnd);
    EXPECT_EQ(PixelAt(plain.hwnd, 0, 0), ::GetSysColor(COLOR_WINDOWFRAME)) << "without the client edge";
}

TEST(SkinEditTest, ASingleLineIsCentredVertically)
{
    const RECT tall{20, 20, 180, 60};  // 40 high
    SkinRig single(ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, tall);
    RepaintNow(single.hwnd);
    // No font is selected into this DC, so the metrics, and with them the expected margin, are
    // those of the font the DC already has.
    HDC dc = ::GetWindowDC(single.hwnd);
    TEXTMETRIC tm{};
    ::GetTextMetricsW(dc, &tm);
    ::ReleaseDC(single.hwnd, dc);
    // Half the free height, less one pixel. If a text line took 16, the margin would be (40 - 16)
    // / 2 - 1 = 11 and the format rectangle would run from 11 to 29.
    const int margin = (40 - (tm.tmHeight + tm.tmExternalLeading)) / 2 - 1;
    RECT format{};
    ::SendMessageW(single.hwnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(format.top, margin);
    EXPECT_EQ(format.bottom, 40 - margin);

    SkinRig multi(ES_MULTILINE, WS_EX_CLIENTEDGE, tall);
    // The multi-line setting is made on the skin as well as in the window style, and before the
    // repaint after which the rectangle is read.
    multi.edit.EnableMultline();
    RepaintNow(multi.hwnd);
    ::SendMessageW(multi.hwnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(format.top, 2) << "a multi-line edit keeps its whole height";
}

TEST(SkinEditTest, TheWheelIsToldToTheParent)
{
    SkinRig rig;
    ::SendMessageW(rig.hwnd, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, 120), MAKELPARAM(150, 130));
    ASSERT_EQ(rig.parent.wheelNotes.size(), 1u);
    // The parent gets wParam unchanged: the key state in the low word and one wheel notch, 120, in
    // the high word.
    EXPECT_EQ(rig.parent.wheelNotes[0], MAKEWPARAM(MK_CONTROL, 120));
    // A WORD has room only for the low 16 bits of the window handle, so the expected handle is cut
    // down in the same way.
    EXPECT_EQ(HIWORD(rig.parent.wheelSources[0]), static_cast<WORD>(reinterpret_cast<std::uintptr_t>(rig.hwnd)));
}
