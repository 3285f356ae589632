// The global atom table and window properties named by atoms.
#include "CoreTestSupport.h"

#include <platform/LastError.h>

#include <string>

using namespace coretest;

namespace {

// The size passed on may be smaller than the buffer, to test cutting, but must not exceed 256. The
// string is built from the returned length, so a failed call gives an empty one.
std::u16string NameOf(ATOM atom, int size = 256)
{
    char16_t buffer[256] = {};
    const UINT length = GlobalGetAtomNameW(atom, buffer, size);
    return std::u16string(buffer, length);
}

// The count is 1 after the first add and 2 after the add in other letter case. Finding does not
// raise it, which is why exactly two deletes free the name.
TEST(Atoms, AStringAtomIsCountedAndFreedAtTheLastDelete)
{
    const ATOM atom = GlobalAddAtomW(u"OldMenuProc");
    // String atoms start at MAXINTATOM, 0xC000; the values below are left to integer atoms.
    ASSERT_GE(atom, MAXINTATOM);
    EXPECT_EQ(GlobalAddAtomW(u"oldmenuproc"), atom) << "letter case is ignored";
    EXPECT_EQ(GlobalFindAtomW(u"OLDMENUPROC"), atom);
    EXPECT_EQ(NameOf(atom), u"OldMenuProc") << "the name as first added";
    const ATOM other = GlobalAddAtomW(u"乙");
    EXPECT_NE(other, atom);
    EXPECT_EQ(NameOf(other), u"乙");
    // GlobalDeleteAtom answers 0 on success and the atom itself on failure.
    EXPECT_EQ(GlobalDeleteAtom(other), 0);
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    EXPECT_EQ(GlobalFindAtomW(u"OldMenuProc"), atom) << "one count is left";
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    // The error is cleared first, so that a code left by an earlier call cannot satisfy the check.
    SetLastError(0);
    EXPECT_EQ(GlobalFindAtomW(u"OldMenuProc"), 0);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(NameOf(atom), u"");
    SetLastError(0);
    EXPECT_EQ(GlobalDeleteAtom(atom), atom) << "a freed atom is unknown";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(Atoms, IntegerAtomsAreTheirNumbersAndAreNotCounted)
{
    struct Case {
        LPCWSTR name;
        ATOM atom;
    };
    // A name may have up to 255 characters, so these two lie on either side of the limit.
    const std::u16string longest(255, u'x');
    const std::u16string tooLong(256, u'x');
    // An expected atom of 0 means refusal. Integer atoms run from 1 to 0xBFFF, which is 49151, so
    // "#49152" is one too many. Leading zeros do not count: "#00042" is 42.
    const Case cases[] = {
        {u"#123", 123},
        {MAKEINTATOM(123), 123},
        {u"#00042", 42},
        {u"#49151", 0xBFFF},
        {u"#49152", 0},
        {u"#0", 0},
        {MAKEINTATOM(0), 0},
        {MAKEINTATOM(0xC000), 0},
        {u"", 0},
        {nullptr, 0},
        {tooLong.c_str(), 0},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        // An integer atom is a small number in a pointer's place and cannot be read as text, so
        // the message prints only the kind of name.
        EXPECT_EQ(GlobalAddAtomW(c.name), c.atom) << (reinterpret_cast<UINT_PTR>(c.name) < 0x10000 ? "int" : "text");
        if (c.atom == 0) {
            EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
            EXPECT_EQ(GlobalFindAtomW(c.name), 0);
        } else {
            EXPECT_EQ(GlobalFindAtomW(c.name), c.atom);
            EXPECT_EQ(GlobalDeleteAtom(c.atom), 0);
        }
    }
    // Nothing is stored for an integer atom; its name is made from the number, so it can still be
    // asked for after the delete above.
    EXPECT_EQ(NameOf(123), u"#123");
    EXPECT_EQ(GlobalFindAtomW(u"#123"), 123) << "deleting an integer atom changes nothing";

    const ATOM notANumber = GlobalAddAtomW(u"#12a");
    EXPECT_GE(notANumber, MAXINTATOM) << "a name that is not all digits is a string atom";
    // String atoms outlive the test that added them, so each test removes its own. A leftover
    // count would upset a later test that expects a name to be gone.
    GlobalDeleteAtom(notANumber);
    const ATOM longName = GlobalAddAtomW(longest.c_str());
    EXPECT_GE(longName, MAXINTATOM);
    EXPECT_EQ(NameOf(longName), longest);
    GlobalDeleteAtom(longName);
}

TEST(Atoms, NamesAreCutToTheBuffer)
{
    const ATOM atom = GlobalAddAtomW(u"OldMenuProc");
    // The size includes the terminator, so 4 leaves room for the three characters "Old", and 3
    // leaves "#1" of "#123".
    EXPECT_EQ(NameOf(atom, 4), u"Old");
    EXPECT_EQ(NameOf(123, 3), u"#1");
    char16_t one[1] = {u'z'};
    // Room for the terminator alone gives length 0, but the terminator is still written over the
    // 'z'.
    EXPECT_EQ(GlobalGetAtomNameW(atom, one, 1), 0u);
    EXPECT_EQ(one[0], u'\0');
    EXPECT_EQ(GlobalGetAtomNameW(atom, nullptr, 10), 0u);
    EXPECT_EQ(GlobalGetAtomNameW(atom, one, 0), 0u);
    GlobalDeleteAtom(atom);
}

// These tests need windows from the fixture, and GoogleTest does not allow TEST and TEST_F in one
// suite, hence a suite name of its own.
class AtomProps : public WindowTest {};

TEST_F(AtomProps, APropertyNamedByTextIsFoundByItsAtomAndTheOtherWayRound)
{
    Probe& probe = NewProbe();
    HWND window = Make(&probe, WS_POPUP, 0, 0, 20, 20);
    const ATOM atom = GlobalAddAtomW(u"OldMenuProc");
    // The value is only stored and compared, never followed as a pointer, so an arbitrary number
    // will do.
    auto* value = reinterpret_cast<HANDLE>(0x1234);
    ASSERT_TRUE(SetPropW(window, u"OldMenuProc", value));
    EXPECT_EQ(GetPropW(window, MAKEINTATOM(atom)), value);
    EXPECT_EQ(GetPropW(window, u"oldMENUproc"), value);
    // RemovePropW returns the value it removes, so this checks the lookup by atom and the removal
    // together. The read by text that follows must then find nothing.
    EXPECT_EQ(RemovePropW(window, MAKEINTATOM(atom)), value);
    EXPECT_EQ(GetPropW(window, u"OldMenuProc"), nullptr);

    ASSERT_TRUE(SetPropW(window, MAKEINTATOM(atom), value));
    EXPECT_EQ(GetPropW(window, u"OldMenuProc"), value);
    EXPECT_EQ(RemovePropW(window, u"OldMenuProc"), value);
    GlobalDeleteAtom(atom);

    // No atom has to be added for 7, as an integer atom exists by its value alone.
    ASSERT_TRUE(SetPropW(window, MAKEINTATOM(7), value));
    EXPECT_EQ(GetPropW(window, u"#7"), value) << "an integer atom and its text";
    EXPECT_EQ(RemovePropW(window, MAKEINTATOM(7)), value);
    EXPECT_EQ(GetPropW(window, MAKEINTATOM(0xC123)), nullptr) << "an unknown atom names nothing";
}

} // namespace
