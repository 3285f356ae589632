// The table check that guards the generator: the real table is sound, and each kind of fault a later
// entry could bring in is caught before anything is drawn.
#include "SkinTable.h"
#include "TableCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace skingen;

// Ends each line with a newline, so no faults give exactly "" and a failed comparison prints the
// faults one below the other.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST(SkinTable, TheTableIsSound)
{
    // Comparing the text rather than a count puts the message of every fault into the test output.
    EXPECT_EQ(joined(findTableFaults(skinTable())), "");
}

TEST(SkinTable, FaultsAreCaughtBeforeDrawing)
{
    // fault is a piece of the expected message, not the whole of it, so rewording a message in the
    // check matters here only where it touches that piece.
    struct Case {
        const char* name;
        std::vector<SkinEntry> table;
        const char* fault;
    };
    // Entries are filled by position, and fields left out at the end keep their defaults; to set
    // n, the nullptr before it has to be written as well. The first two cases need two entries
    // because their fault lies between them. The sizes are chosen to miss narrowly: 81 does not
    // divide into 5 cells, and 64 / 4 gives cells 16 wide but only 15 high.
    const std::vector<Case> cases = {
        {"names differing only in case",
         {{"btn/btn_on.bmp", 10, 10, Kind::Fill, Tone::Light, State::Normal, Glyph::None},
          {"BTN/Btn_On.BMP", 10, 10, Kind::Fill, Tone::Light, State::Normal, Glyph::None}},
         "named twice"},
        {"one folder spelt two ways",
         {{"headpic/a.bmp", 10, 10, Kind::Fill, Tone::Light, State::Normal, Glyph::None},
          {"Headpic/b.bmp", 10, 10, Kind::Fill, Tone::Light, State::Normal, Glyph::None}},
         "folder spelt 'Headpic' here but 'headpic' before"},
        {"Windows separators",
         {{"main\\a.bmp", 10, 10, Kind::Fill, Tone::Light, State::Normal, Glyph::None}}, "relative path"},
        {"a name climbing out of the folder",
         {{"../a.bmp", 10, 10, Kind::Fill, Tone::Light, State::Normal, Glyph::None}}, "leaves the skin folder"},
        {"an unknown format",
         {{"a.tif", 10, 10, Kind::Fill, Tone::Light, State::Normal, Glyph::None}}, "unknown picture format"},
        {"an empty size",
         {{"a.bmp", 0, 10, Kind::Fill, Tone::Light, State::Normal, Glyph::None}}, "size out of range"},
        {"check cells that do not divide the width",
         {{"c.bmp", 81, 17, Kind::CheckStrip, Tone::Blue, State::Normal, Glyph::None, nullptr, 5}},
         "equal cells"},
        {"an animation of one frame",
         {{"s.gif", 16, 16, Kind::Spinner, Tone::Blue, State::Normal, Glyph::None, nullptr, 1}}, "two frames"},
        {"key corners on a JPEG",
         {{"b.jpg", 40, 40, Kind::Button, Tone::Blue, State::Normal, Glyph::None, nullptr, 0, AllCorners}},
         "stays opaque"},
        {"a frame piece without its edge",
         {{"f.bmp", 10, 10, Kind::FramePiece, Tone::Slate, State::Normal, Glyph::None}}, "names its edge"},
        {"a digit without its label",
         {{"d.png", 10, 10, Kind::Digit, Tone::Blue, State::Normal, Glyph::None}}, "needs its label"},
        {"icon cells that are not square",
         {{"t.bmp", 64, 15, Kind::IconStrip, Tone::Blue, State::Normal, Glyph::Save, nullptr, 4}}, "square cells"},
        {"an icon strip running past the last glyph",
         {{"u.bmp", 32, 16, Kind::IconStrip, Tone::Blue, State::Normal, Glyph::ArrowFoot, nullptr, 2}},
         "n glyphs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string faults = joined(findTableFaults(c.table));
        // A search, not an equality: a table may raise other faults as well without failing its
        // case. The full list is printed when the expected one is absent.
        EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
    }
}

TEST(SkinTable, SoundEntriesOfEveryShapePass)
{
    // The counterpart of the cases above, so that a check made too strict is noticed. The strip of
    // 80 divides into 5 cells of 16, the icon strip of 64 x 16 into 4 square cells, the spinner
    // has 8 frames, the frame piece names its edge, and a folder name outside ASCII is accepted.
    const std::vector<SkinEntry> table = {
        {"login/ChexBox.bmp", 80, 17, Kind::CheckStrip, Tone::Blue, State::Normal, Glyph::None, nullptr, 5},
        {"login/下拉箭头/dropdown.bmp", 17, 18, Kind::Button, Tone::Blue, State::Normal, Glyph::ArrowDown, nullptr, 0,
         AllCorners},
        {"login/loading.gif", 16, 16, Kind::Spinner, Tone::Blue, State::Normal, Glyph::None, nullptr, 8},
        {"dialog/frame_topleft.bmp", 40, 26, Kind::FramePiece, Tone::Slate, State::Normal, Glyph::None, nullptr, 26,
         TopLeftCorner, Edge::TopLeft},
        {"res/1.bmp", 64, 16, Kind::IconStrip, Tone::Blue, State::Normal, Glyph::Save, nullptr, 4},
    };
    // No fault of any sort is allowed here, unlike in the search above, so each entry must satisfy
    // every rule of the check at once.
    EXPECT_EQ(joined(findTableFaults(table)), "");
}

} // namespace
