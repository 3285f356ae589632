// Design mode on a template: selection by click, Shift and band, drags, handles,
// nudges, the drawing tools, align and same size, print options, undo and redo,
// pictures and the overlay.
#include "DesignFixture.h"

#include <platform/ui/VirtualKeys.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTransform>

#include <string>

namespace notetest {
namespace {

// Taken as stored, not normalized: a line drawn leftwards or upwards keeps its negative width or
// height, and the tests compare that sign.
QRect Geometry(const NoteObject& o)
{
    return QRect(o.x, o.y, o.width, o.height);
}

// Each case clicks in turn and then compares both the selection, in the order it was built, and
// the number of selection events.
TEST_F(PrintDesigner, ClicksSelectTheTopmostObjectAndShiftTogglesIt)
{
    struct Press {
        QPoint at;
        bool shift;
    };
    struct Case {
        const char* name;
        std::vector<Press> presses;
        std::vector<int> selected;
        int events;
    };
    // In tenths of a millimetre. Point a lies in text A, which spans 100 to 400 across and 100 to
    // 160 down; b lies in text B, which starts at (500, 200).
    const QPoint a(150, 130), b(600, 240), empty(1600, 800);
    // Texts are hit anywhere inside, frames only near the border, lines within a small distance:
    // 10 units off the line at y 500 hits, 30 misses. Detail objects are hit where row 1 shows
    // them, 1500 further down than their stored y.
    const Case cases[] = {
        {"a text", {{a, false}}, {kTextA}, 1},
        {"the later of two overlapping texts", {{{350, 130}, false}}, {kOverA}, 1},
        {"shift adds", {{a, false}, {b, true}}, {kTextA, kTextB}, 2},
        {"shift again removes", {{a, false}, {b, true}, {a, true}}, {kTextB}, 3},
        {"a plain click on a selected object keeps the group",
         {{a, false}, {b, true}, {a, false}},
         {kTextA, kTextB},
         2},
        {"empty paper clears", {{a, false}, {empty, false}}, {}, 2},
        {"a text inside a frame", {{{1150, 1120}, false}}, {kActive}, 1},
        {"inside a frame, away from its border", {{{1050, 1250}, false}}, {}, 0},
        {"a frame's border", {{{1005, 1150}, false}}, {kFrame}, 1},
        {"near a line", {{{500, 510}, false}}, {kLine}, 1},
        {"too far from a line", {{{500, 530}, false}}, {}, 0},
        {"a detail object where row 1 shows it", {{{1000, 1505}, false}}, {kTableLine}, 1},
        {"a detail object's own coordinates are not its place", {{{1000, 5}, false}}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes before the counter is reset, so that an event raised by clearing the last case's
        // selection is not counted.
        editor.ClearSelection();
        selectionEvents = 0;
        for (const Press& p : c.presses)
            Click(p.at, p.shift);
        EXPECT_EQ(editor.Selection(), c.selected);
        // Only a press that alters the selection raises an event: the plain click on a group
        // member is the third press, yet the count stays 2, and a miss with nothing selected gives
        // 0.
        EXPECT_EQ(selectionEvents, c.events);
        EXPECT_EQ(editor.UndoSteps(), 0);
    }
}

// An object must lie wholly inside the band. The one to (450, 300) holds text A, which ends at
// 400, but not the text over it, which runs from 300 to 600; the one to (350, 300) cuts through A
// and takes nothing.
TEST_F(PrintDesigner, BandSelectsTheObjectsItEncloses)
{
    struct Case {
        const char* name;
        std::vector<int> before;
        // The start must be on empty paper, as a press on an object would select or drag that
        // object instead of opening a band.
        QPoint from, to;
        bool shift;
        std::vector<int> selected;
    };
    const Case cases[] = {
        {"one text; the one lying half out is left", {}, {50, 50}, {450, 300}, false, {kTextA}},
        {"dragged backwards", {}, {450, 300}, {50, 50}, false, {kTextA}},
        {"texts and a line", {}, {50, 50}, {950, 600}, false, {kTextA, kTextB, kLine, kOverA}},
        {"touching is not enough", {}, {50, 50}, {350, 300}, false, {}},
        {"a detail object where row 1 shows it", {}, {50, 1450}, {1950, 1550}, false, {kTableLine}},
        {"a plain band replaces", {kFrame}, {50, 50}, {450, 300}, false, {kTextA}},
        {"a shift band adds", {kFrame}, {50, 50}, {450, 300}, true, {kFrame, kTextA}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.Select(c.before);
        DragFrom(c.from, c.to, c.shift);
        EXPECT_EQ(editor.Selection(), c.selected);
    }
    // Checked once after all cases, since selecting by band must not touch the template in any of
    // them.
    EXPECT_EQ(t, DesignTemplate());
}

// Two moves before the release must still make one undo step, and the objects must already be
// displaced in between.
TEST_F(PrintDesigner, DragMovesTheSelectionLiveAsOneStep)
{
    Click({150, 130});
    Click({600, 240}, true);
    // Text A is already in the selection, so this plain press keeps the group and the drag takes B
    // along.
    editor.Press({150, 130}, false);
    editor.Move({200, 150});
    EXPECT_EQ(Geometry(At(kTextB)), QRect(550, 220, 200, 80)) << "shown while dragging";
    // The offset counts from the press, not from the last move: (250, 180) less (150, 130) is
    // (100, 50), which takes B from (500, 200) to (600, 250).
    editor.Move({250, 180});
    editor.Release({250, 180});
    EXPECT_EQ(Geometry(At(kTextA)), QRect(200, 150, 300, 60));
    EXPECT_EQ(Geometry(At(kTextB)), QRect(600, 250, 200, 80));
    EXPECT_EQ(Geometry(At(kOverA)), QRect(300, 120, 300, 60)) << "not selected";
    EXPECT_EQ(changes, std::vector<int>{1});

    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(t, DesignTemplate());

    Click({150, 130});
    EXPECT_EQ(editor.UndoSteps(), 0) << "a press and release in place moves nothing";
}

// A box has eight handles, numbered clockwise from the top left: 0 top left, 1 top, 3 right, 4
// bottom right, 6 bottom left, 7 left. A line has two, 0 at its start and 1 at its end.
TEST_F(PrintDesigner, HandlesResizeASingleObject)
{
    struct Case {
        const char* name;
        int object;
        QPoint select;
        int handle;
        QPoint delta;
        QRect expected;
    };
    const QPoint frame(1005, 1150), line(500, 500);
    // An edge handle ignores movement along its edge. Moving the frame's left edge by 500 takes it
    // to 1500, past the right edge at 1400, and the result is a box from 1400 with width 100, not
    // a negative width. A line's end moves alone, so its start moved by 50 leaves a width of 750.
    const Case cases[] = {
        {"bottom right", kFrame, frame, 4, {100, 50}, {1000, 1000, 500, 350}},
        {"top left", kFrame, frame, 0, {100, 50}, {1100, 1050, 300, 250}},
        {"top edge only moves the top", kFrame, frame, 1, {30, -100}, {1000, 900, 400, 400}},
        {"right edge only moves the right", kFrame, frame, 3, {50, 30}, {1000, 1000, 450, 300}},
        {"bottom left", kFrame, frame, 6, {-100, 100}, {900, 1000, 500, 400}},
        {"left edge past the right one turns over", kFrame, frame, 7, {500, 0}, {1400, 1000, 100, 300}},
        {"a line's end", kLine, line, 1, {0, 100}, {100, 500, 800, 100}},
        {"a line's start", kLine, line, 0, {50, 0}, {150, 500, 750, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning the template directly bypasses the editor, so the history has to be cleared
        // separately for the count of one step to hold.
        t = DesignTemplate();
        editor.ClearHistory();
        Click(c.select);
        ASSERT_EQ(editor.Selection(), std::vector<int>{c.object});
        const std::vector<QPoint> handles = editor.Handles();
        ASSERT_EQ(handles.size(), IsLineObject(At(c.object)) ? 2u : 8u);
        // The drag starts from the place the editor reports, so the handles' positions are tested
        // along with their effect.
        const QPoint from = handles[static_cast<size_t>(c.handle)];
        DragFrom(from, from + c.delta);
        EXPECT_EQ(Geometry(At(c.object)), c.expected);
        EXPECT_EQ(editor.Selection(), std::vector<int>{c.object});
        EXPECT_EQ(editor.UndoSteps(), 1);
    }
    editor.Select({kTextA, kTextB});
    EXPECT_TRUE(editor.Handles().empty()) << "no handles on a group";
}

// A plain arrow moves by 10 units, one millimetre, and Shift makes it 1 unit. Both selected
// objects must move by the same offset in one step.
TEST_F(PrintDesigner, ArrowsNudgeTheSelectionByAMillimetreOrATenth)
{
    struct Case {
        int key;
        bool shift;
        QPoint delta;
    };
    const Case cases[] = {
        {VK_RIGHT, false, {10, 0}}, {VK_LEFT, true, {-1, 0}}, {VK_UP, false, {0, -10}}, {VK_DOWN, true, {0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        t = DesignTemplate();
        editor.ClearHistory();
        editor.Select({kTextA, kLine});
        EXPECT_TRUE(editor.Key(c.key, false, c.shift));
        EXPECT_EQ(QPoint(At(kTextA).x, At(kTextA).y), QPoint(100, 100) + c.delta);
        EXPECT_EQ(QPoint(At(kLine).x, At(kLine).y), QPoint(100, 500) + c.delta);
        EXPECT_EQ(editor.UndoSteps(), 1);
    }
    editor.ClearSelection();
    // The template still carries the last case's nudge, so the comparison is with this copy and
    // not with a fresh template.
    const NoteTemplate before = t;
    EXPECT_FALSE(editor.Key(VK_RIGHT, false, false)) << "left to the control (scrolling) without a selection";
    EXPECT_FALSE(editor.Key(VK_DELETE, false, false));
    EXPECT_EQ(t, before);
}

// A tool stays chosen through a mere click, draws one object on the first real drag and then gives
// way to selecting.
TEST_F(PrintDesigner, EachToolDrawsOnceThenGoesBackToNone)
{
    struct Case {
        int tool;
        std::int32_t type;
        QRect geometry;
        const char* text;
    };
    // Dragged from (200, 600) to (100, 700): up and left of the press.
    const Case cases[] = {
        {NOTE_TOOL_LINE, NOTE_TYPE_LINE, {200, 600, -100, 100}, ""},
        {NOTE_TOOL_RECTANGLE, NOTE_TYPE_RECTANGLE, {100, 600, 100, 100}, ""},
        {NOTE_TOOL_TEXT, NOTE_TYPE_FIXED_TEXT, {100, 600, 100, 100}, "文本"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        t = DesignTemplate();
        editor.ClearHistory();
        changes.clear();
        editor.SetTool(c.tool);
        Click({200, 600});
        EXPECT_EQ(t.objects.size(), size_t(kObjects)) << "a click is no drag";
        EXPECT_EQ(editor.Tool(), c.tool);

        DragFrom({200, 600}, {100, 700});
        ASSERT_EQ(t.objects.size(), size_t(kObjects) + 1);
        const NoteObject& drawn = t.objects.back();
        EXPECT_EQ(drawn.type, c.type);
        EXPECT_EQ(Geometry(drawn), c.geometry);
        EXPECT_EQ(drawn.text, QString::fromUtf8(c.text));
        EXPECT_EQ(editor.Tool(), 0);
        // New objects are appended, so the first one drawn has the index kObjects, and it becomes
        // the selection.
        EXPECT_EQ(editor.Selection(), std::vector<int>{kObjects});
        EXPECT_EQ(changes, std::vector<int>{1});

        // The same drag without a tool must add nothing, which shows that the tool was really
        // dropped.
        DragFrom({200, 600}, {100, 700});
        EXPECT_EQ(t.objects.size(), size_t(kObjects) + 1) << "the next drag is a band again";
    }
}

// The first object selected is the reference and must not change; the others follow it. Align
// takes 1 left, 2 right, 3 top, 4 bottom; SameSize takes 1 height, 2 width, 3 both.
TEST_F(PrintDesigner, AlignAndSameSizeFollowTheFirstSelected)
{
    struct Case {
        const char* name;
        std::vector<int> selected;
        // The unused one is 0; a non-zero align decides which call is made.
        int align, size; // one of them
        int object;
        QRect expected;
    };
    // A is (100, 100, 300, 60), B (500, 200, 200, 80).
    const Case cases[] = {
        {"left to A", {kTextA, kTextB}, 1, 0, kTextB, {100, 200, 200, 80}},
        {"left to B when B came first", {kTextB, kTextA}, 1, 0, kTextA, {500, 100, 300, 60}},
        {"right", {kTextA, kTextB}, 2, 0, kTextB, {200, 200, 200, 80}},
        {"top", {kTextA, kTextB}, 3, 0, kTextB, {500, 100, 200, 80}},
        {"bottom", {kTextA, kTextB}, 4, 0, kTextB, {500, 80, 200, 80}},
        {"a detail object to its place in row 1", {kTextA, kTableLine}, 3, 0, kTableLine, {100, -1400, 1800, 0}},
        {"same height", {kTextA, kTextB}, 0, 1, kTextB, {500, 200, 200, 60}},
        {"same width", {kTextA, kTextB}, 0, 2, kTextB, {500, 200, 300, 80}},
        {"same width and height", {kTextA, kTextB}, 0, 3, kTextB, {500, 200, 300, 60}},
        {"to B when B came first", {kTextB, kTextA}, 0, 3, kTextA, {100, 100, 200, 80}},
        {"a flat line keeps flat", {kTextA, kLine}, 0, 3, kLine, {100, 500, 300, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t = DesignTemplate();
        editor.ClearHistory();
        editor.Select(c.selected);
        if (c.align)
            editor.Align(c.align);
        else
            editor.SameSize(c.size);
        EXPECT_EQ(Geometry(At(c.object)), c.expected);
        // The reference object is compared with a fresh template, as it must keep both its place
        // and its size.
        EXPECT_EQ(Geometry(At(c.selected[0])), Geometry(DesignTemplate().objects[size_t(c.selected[0])]));
        EXPECT_EQ(editor.UndoSteps(), 1);
    }

    t = DesignTemplate();
    editor.ClearHistory();
    // Emptied after the cases above, so that the final check sees only what the calls below
    // report.
    changes.clear();
    editor.Select({kTextB});
    for (int how = 1; how <= 4; ++how)
        editor.Align(how);
    editor.SameSize(3);
    editor.Select({kTextA, kTextB});
    editor.Align(9);
    EXPECT_EQ(t, DesignTemplate()) << "one object, or an unknown way, changes nothing";
    EXPECT_TRUE(changes.empty());
}

// Selecting and setting by property lets a caller adjust objects for printing. Neither may enter
// the history or report a change, or the settings would look like edits by the user.
TEST_F(PrintDesigner, PrintOptionsSelectByPropertyAndSetItWithoutUndoSteps)
{
    struct Case {
        const char* name;
        const char* property;
        NoteVariant value;
        std::vector<int> selected;
    };
    // Integers match whatever their width, but a string holding 4 does not match the number 4. An
    // unknown property matches nothing.
    const Case cases[] = {
        {"fixed texts", "Type", std::int32_t(4), {kTextA, kTextB, kOverA}},
        {"active texts", "Type", std::int32_t(8), {kActive}},
        {"table lines", "Type", std::int32_t(3), {kTableLine}},
        {"the normal layer", "Layer", std::int32_t(0), {kTextA, kLine, kFrame, kActive, kTableLine, kOverA}},
        {"a small integer", "Type", std::int8_t(4), {kTextA, kTextB, kOverA}},
        {"an unknown property", "Colour", std::int32_t(4), {}},
        {"a value that is no number", "Type", CString(u"4"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a selection that differs from each expected result, so a call that did
        // nothing would be noticed, also where the result is empty.
        editor.Select({kFrame});
        editor.SelectByProperty(QString::fromLatin1(c.property), c.value);
        EXPECT_EQ(editor.Selection(), c.selected);
    }

    selectionEvents = 0;
    // Each pair selects by type and then sets a property on just that selection. Three selections
    // give three events; setting a property gives none.
    editor.SelectByProperty(QStringLiteral("Type"), std::int32_t(3));
    editor.SetSelectedProperty(QStringLiteral("LineColor"), std::int32_t(0xFFFFFF));
    editor.SelectByProperty(QStringLiteral("Type"), std::int32_t(4));
    editor.SetSelectedProperty(QStringLiteral("PrintVisible"), std::int8_t(0));
    editor.SelectByProperty(QStringLiteral("Type"), std::int32_t(8));
    editor.SetSelectedProperty(QStringLiteral("TextColor"), std::int32_t(0x0000FF));
    EXPECT_EQ(selectionEvents, 3);
    EXPECT_EQ(At(kTableLine).lineColor, 0xFFFFFFu);
    // The frame also has a line colour but was not selected with the table lines, so it keeps its
    // 0.
    EXPECT_EQ(At(kFrame).lineColor, 0u);
    EXPECT_FALSE(At(kTextA).printVisible);
    EXPECT_FALSE(At(kTextB).printVisible);
    EXPECT_TRUE(At(kActive).printVisible);
    EXPECT_EQ(At(kActive).textColor, 0x0000FFu);
    EXPECT_EQ(At(kTextA).textColor, 0u);
    EXPECT_EQ(editor.UndoSteps(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(PrintDesigner, DeleteRemovesTheSelectionAsOneStep)
{
    // Selected out of template order, so that removing one object must not shift the index by
    // which the other is removed.
    editor.Select({kFrame, kTextA});
    selectionEvents = 0;
    EXPECT_TRUE(editor.Key(VK_DELETE, false, false));
    ASSERT_EQ(t.objects.size(), size_t(kObjects) - 2);
    const NoteTemplate original = DesignTemplate();
    // The survivors must keep their relative order, since a later object lies on top of an earlier
    // one.
    const std::vector<NoteObject> left = {original.objects[kTextB], original.objects[kLine], original.objects[kActive],
                                          original.objects[kTableLine], original.objects[kOverA]};
    EXPECT_EQ(t.objects, left);
    EXPECT_TRUE(editor.Selection().empty());
    EXPECT_EQ(selectionEvents, 1);
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(t, original);
}

// Walks three edits back and forth, then makes a new one while the delete still waits to be
// redone.
TEST_F(PrintDesigner, UndoAndRedoWalkTheStepsAndANewChangeClearsRedo)
{
    editor.Select({kTextA});
    editor.Key(VK_RIGHT, false, false);  // A at (110, 100)
    editor.Key(VK_DOWN, false, false);   // (110, 110)
    editor.Key(VK_DELETE, false, false); // gone
    ASSERT_EQ(t.objects.size(), size_t(kObjects) - 1);

    // The second argument stands for Ctrl. The first undo brings the deleted text back at (110,
    // 110), the second takes back the downward nudge.
    EXPECT_TRUE(editor.Key('Z', true, false));
    EXPECT_EQ(QPoint(At(kTextA).x, At(kTextA).y), QPoint(110, 110));
    EXPECT_TRUE(editor.Key('Z', true, false));
    EXPECT_EQ(QPoint(At(kTextA).x, At(kTextA).y), QPoint(110, 100));
    EXPECT_TRUE(editor.Key('Y', true, false));
    EXPECT_EQ(QPoint(At(kTextA).x, At(kTextA).y), QPoint(110, 110));

    editor.Select({kTextB});
    // This change discards the undone delete, so Redo below has nothing to do.
    editor.Nudge(0, 10);
    const NoteTemplate afterNewChange = t;
    EXPECT_FALSE(editor.Redo()) << "the delete was undone before a new change";
    EXPECT_TRUE(editor.Key('Y', true, false)) << "the key is still the editor's";
    EXPECT_EQ(t, afterNewChange);
    // The number of undo steps after each change: three edits give 1, 2, 3, two undos 2, 1, the
    // redo 2 and the new nudge 3. The redos that found nothing report no change.
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 3, 2, 1, 2, 3}));

    while (editor.Undo()) {
    }
    EXPECT_EQ(t, DesignTemplate());
    EXPECT_EQ(editor.UndoSteps(), 0);
    // A key combination the editor has no use for is handed back as not handled.
    EXPECT_FALSE(editor.Key('X', true, false));
}

// Replacing goes through the history like any edit, unless the new template equals the present
// one.
TEST_F(PrintDesigner, ReplacingTheTemplateIsOneStepAndDropsVanishedObjectsFromTheSelection)
{
    editor.Select({kTextA, kOverA});
    NoteTemplate same = t;
    editor.ReplaceTemplate(same);
    EXPECT_EQ(editor.UndoSteps(), 0) << "the same template is no change";

    NoteTemplate smaller = DesignTemplate();
    // Only the first two objects remain. Text A is among them and stays selected; the text over it
    // is gone and must leave the selection, which raises one event.
    smaller.objects.resize(2);
    selectionEvents = 0;
    editor.ReplaceTemplate(smaller);
    EXPECT_EQ(t, smaller);
    EXPECT_EQ(editor.Selection(), std::vector<int>{kTextA});
    EXPECT_EQ(selectionEvents, 1);
    EXPECT_EQ(changes, std::vector<int>{1});
    editor.Undo();
    EXPECT_EQ(t, DesignTemplate());
}

TEST_F(PrintDesigner, UndoKeepsTheLatestHundredSteps)
{
    editor.Select({kTextA});
    // Five nudges more than the history holds. They move A from 100 by one unit each, and undoing
    // all that is kept leaves the first five in place: 100 + 5 = 105.
    for (int i = 0; i < NOTE_UNDO_LIMIT + 5; ++i)
        editor.Nudge(1, 0);
    EXPECT_EQ(editor.UndoSteps(), NOTE_UNDO_LIMIT);
    while (editor.Undo()) {
    }
    EXPECT_EQ(At(kTextA).x, 105) << "the oldest five steps are gone";
}

// Builds a picture in memory with a known resolution, which decides its size on paper. Equal
// arguments must give equal bytes, as a test compares the stored picture with a second call.
QByteArray Png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST_F(PrintDesigner, PicturesGoInAsLargeAsTheyAreWithinThePaper)
{
    ASSERT_TRUE(editor.InsertPicture(Png(96, 48), {200, 300}));
    // Refers into the object list, which the next insertion may reallocate, so the checks on it
    // come first.
    const NoteObject& picture = t.objects.back();
    EXPECT_EQ(picture.type, NOTE_TYPE_PICTURE);
    EXPECT_EQ(Geometry(picture), QRect(200, 300, 254, 127)) << "an inch at 96 dpi is 25.4 mm";
    EXPECT_EQ(picture.picture, Png(96, 48));
    EXPECT_EQ(editor.Selection(), std::vector<int>{kObjects});

    // 2000 pixels at 96 dpi are about 529 mm, more than the paper's 210 mm. The width becomes 2100
    // and the height shrinks in proportion to 1050.
    ASSERT_TRUE(editor.InsertPicture(Png(2000, 1000), {0, 0}));
    EXPECT_EQ(Geometry(t.objects.back()), QRect(0, 0, 2100, 1050)) << "shrunk to the paper's width";
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));

    // Bytes that are no picture, or none at all, are refused without an undo step.
    EXPECT_FALSE(editor.InsertPicture(QByteArray("no picture"), {0, 0}));
    EXPECT_FALSE(editor.InsertPicture(QByteArray(), {0, 0}));
    EXPECT_EQ(editor.UndoSteps(), 2);
}

TEST_F(PrintDesigner, PictureFilesBecomePng)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString bmp = dir.filePath(QStringLiteral("logo.bmp"));
    ASSERT_TRUE(image.save(bmp, "BMP"));
    // A picture under a name that says another kind is still read by its content.
    const QString misnamed = dir.filePath(QStringLiteral("logo.ico"));
    ASSERT_TRUE(image.save(misnamed, "BMP"));
    const QString text = dir.filePath(QStringLiteral("notes.bmp"));
    {
        // The inner block closes the file before it is read again, so that its content has reached
        // the disk.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture at all");
    }
    for (const QString& good : {bmp, misnamed}) {
        QByteArray png;
        ASSERT_TRUE(LoadPictureAsPng(good, png)) << good.toStdString();
        // The first four bytes of the PNG signature show that the BMP was converted and not just
        // copied.
        EXPECT_TRUE(png.startsWith("\x89PNG"));
        EXPECT_EQ(QImage::fromData(png).size(), QSize(20, 10));
    }
    // A failed load must leave the caller's bytes alone, which is why the same array goes through
    // both failures.
    QByteArray untouched("kept");
    EXPECT_FALSE(LoadPictureAsPng(text, untouched));
    EXPECT_FALSE(LoadPictureAsPng(dir.filePath(QStringLiteral("missing.bmp")), untouched));
    EXPECT_EQ(untouched, QByteArray("kept"));
}

TEST_F(PrintDesigner, OverlayShowsFramesHandlesTheBandAndTheShapeBeingDrawn)
{
    // 1 device pixel = 5 units: the frame (1000, 1000, 400, 300) lies at (200, 200, 80, 60).
    const QTransform toDevice = QTransform::fromScale(0.2, 0.2);
    // Draws the overlay alone on fresh white paper, so any pixel that is not white comes from the
    // editor's present state.
    auto paint = [&] {
        QImage image(500, 500, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        editor.PaintOverlay(painter, toDevice);
        return image;
    };
    const QRgb white = qRgb(255, 255, 255);

    QImage none = paint();
    EXPECT_EQ(none.pixel(220, 200), white) << "nothing selected, nothing drawn";

    Click({1005, 1150});
    QImage selected = paint();
    // The edge runs along y 200 from x 200, with handles at the corner, 200, and at the middle,
    // 240. Pixel 220 lies between them.
    EXPECT_NE(selected.pixel(220, 200), white) << "the frame's top edge, between handles";
    EXPECT_NE(selected.pixel(197, 197), white) << "the top left handle's border";
    EXPECT_EQ(selected.pixel(200, 200), white) << "the handle is filled white";
    EXPECT_EQ(selected.pixel(240, 240), white);

    editor.Press({50, 50}, false);
    // No release yet, as the band exists only during the drag. On the image it spans (10, 10) to
    // (90, 60).
    editor.Move({450, 300});
    QImage band = paint();
    int ink = 0;
    // Walks the left edge at x 10 for 46 pixels, leaving out the corners. More than 5 but fewer
    // than all 46 must be inked: there is a line, and it has gaps.
    for (int y = 12; y < 58; ++y)
        ink += band.pixel(10, y) != white ? 1 : 0;
    EXPECT_GT(ink, 5) << "the band's left edge, dotted";
    EXPECT_LT(ink, 46);
    editor.Release({450, 300});

    editor.SetTool(NOTE_TOOL_LINE);
    editor.Press({500, 2000}, false);
    // On the image the line runs from (100, 400) to (300, 400), so pixel (200, 400) is its middle.
    // The object itself joins the template only at the release.
    editor.Move({1500, 2000});
    QImage drawing = paint();
    EXPECT_EQ(drawing.pixel(200, 400), qRgb(0, 0, 0)) << "the line being drawn";
    editor.Release({1500, 2000});
    EXPECT_EQ(t.objects.back().type, NOTE_TYPE_LINE);
}

} // namespace
} // namespace notetest
