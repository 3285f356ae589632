// Where the caret of an edit stands: GetCaretPos and the character index that
// EM_CHARFROMPOS gives for a point.
#include "CoreTestSupport.h"

using namespace coretest;

namespace {

// Checks that caret point and character index agree both ways: EM_SETSEL places the caret,
// GetCaretPos reads its point, and EM_CHARFROMPOS must turn that point back into the same index
// and line, while a point right of the text gives the text's length.
class EditPosition : public WindowTest {};

// The reply packs the character index in its low word and the line index in its high word.
LRESULT CharFromPos(HWND edit, POINT pt) { return SendMessageW(edit, EM_CHARFROMPOS, 0, MAKELPARAM(pt.x, pt.y)); }

} // namespace

TEST_F(EditPosition, TheCaretPointGivesTheCaretIndex)
{
    Probe& probe = NewProbe();
    HWND parent = MakeTop(&probe);
    struct Row {
        const char* name;
        DWORD style;
        const char16_t* text;
        int caret;
        int line;
    };
    const Row rows[] = {
        {"single line, at the end", ES_AUTOHSCROLL, u"abcdef", 6, 0},
        {"single line, inside", ES_AUTOHSCROLL, u"abcdef", 2, 0},
        {"single line, at the start", ES_AUTOHSCROLL, u"abcdef", 0, 0},
        {"second line, counting \\r\\n as two", ES_MULTILINE, u"ab\r\ncdef", 7, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HWND edit = MakeControl(u"Edit", row.text, row.style | WS_BORDER, 10, 10, 200, 60, parent, 300);
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(row.caret), row.caret);
        POINT caret{-1, -1};
        ASSERT_TRUE(GetCaretPos(&caret));
        const LRESULT at = CharFromPos(edit, caret);
        EXPECT_EQ(LOWORD(at), row.caret);
        EXPECT_EQ(HIWORD(at), row.line);
        DestroyWindow(edit);
    }
}

TEST_F(EditPosition, APointPastTheTextGivesItsEnd)
{
    Probe& probe = NewProbe();
    HWND parent = MakeTop(&probe);
    HWND edit = MakeControl(u"Edit", u"abc", ES_AUTOHSCROLL, 10, 10, 200, 24, parent, 300);
    // 190 lies inside the 200 wide edit but well right of its three characters.
    EXPECT_EQ(LOWORD(CharFromPos(edit, POINT{190, 10})), 3);
    EXPECT_EQ(LOWORD(CharFromPos(edit, POINT{0, 10})), 0);
}
