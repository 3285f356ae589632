// What the product list asks of the grid beyond the common calls: thumbnails
// drawn from picture files, headers that do not sort, a header spanning
// columns and hidden columns that the user cannot pull open.
#include "GridTestSupport.h"

#include "../../../../src/platform/kits/grid/GridState.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <cstring>

using namespace gridtest;

namespace {

// Adds pixel reading and column filling to the common grid fixture. Drawing tests take a picture
// with Shot, ask the grid for a cell's rectangle and compare single pixels through At; click tests
// call Focus first so that the recorded notes begin with the click.
class GridListCells : public GridTest {
  protected:
    // Handles pending events before grabbing, so that changes made just before are in the picture.
    // Without a widget for the grid the image is null.
    QImage Shot()
    {
        coretest::Pump();
        QWidget* host = platform::ui::WidgetOfWindow(grid);
        return host ? host->grab().toImage() : QImage();
    }
    // Rebuilds the colour channel by channel because QRgb and COLORREF store red and blue in
    // opposite order. The point must lie inside the image.
    static COLORREF At(const QImage& image, int x, int y)
    {
        const QRgb p = image.pixel(x, y);
        return RGB(qRed(p), qGreen(p), qBlue(p));
    }
    // Clears the notes last, after the events of the focus change have been handled, so that they
    // are not mistaken for the effect of a click.
    void Focus()
    {
        SetFocus(grid);
        coretest::Pump();
        notes.clear();
    }
    // Fills downwards from row 1 and leaves header row 0 alone.
    void FillColumn(long col, std::initializer_list<const char16_t*> texts)
    {
        long row = 1;
        for (const char16_t* text : texts)
            SSSetData(grid, col, row++, text);
    }
};

TEST_F(GridListCells, APictureFileShowsShrunkInItsCell)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // At its full 60 pixels the picture would nearly fill the 64-pixel column, leaving about 2
    // pixels on each side. Shrunk to 24 it leaves about 20, so the pixel 3 from the left edge
    // tells the two apart.
    QImage big(60, 40, QImage::Format_RGB32);
    big.fill(QColor(0, 0, 255));
    const QString file = dir.filePath(QStringLiteral("7.jpg"));
    ASSERT_TRUE(big.save(file, "JPG"));

    MakeGrid(4, 4, 400, 200);
    SSSetColor(grid, SS_ALL, SS_ALL, RGB(255, 255, 255), RGB(0, 0, 0));
    SSSetRowHeightInPixels(grid, SS_ALL, 30);
    SS_CELLTYPE type;
    const std::u16string path = file.toStdU16String();
    ASSERT_NE(SSSetTypePictureFile(grid, &type, path.c_str()), nullptr);
    SSSetCellType(grid, 2, 2, &type);
    const QImage shot = Shot();
    RECT cell{};
    ASSERT_TRUE(SSGetCellRect(grid, 2, 2, &cell));
    const COLORREF centre = At(shot, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    // JPEG does not keep colours exactly, so the blue is checked against limits and not for
    // equality.
    EXPECT_LT(GetRValue(centre), 40);
    EXPECT_GT(GetBValue(centre), 200) << "the picture is drawn";
    EXPECT_EQ(At(shot, cell.left + 3, (cell.top + cell.bottom) / 2), RGB(255, 255, 255))
        << "shrunk to 24 pixels: the edge of the 64-pixel cell stays white";
}

TEST_F(GridListCells, AnUnreadablePictureFileGivesNoType)
{
    MakeGrid();
    SS_CELLTYPE type;
    SSSetTypeStaticText(grid, &type, 73);
    // A copy of a filled type, against which the bytes are compared after each refused call.
    const SS_CELLTYPE before = type;
    for (const char16_t* path : {u"", u"/no/such/folder/1.jpg"}) {
        EXPECT_EQ(SSSetTypePictureFile(grid, &type, path), nullptr) << "path '" << QString::fromUtf16(path).toStdString() << "'";
        EXPECT_EQ(std::memcmp(&type, &before, sizeof type), 0) << "the type is left as it was";
    }
    QTemporaryDir dir;
    QFile junk(dir.filePath(QStringLiteral("2.jpg")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The name ends like a picture's but the content cannot be decoded, so a check of the
    // extension or of the file's existence would not be enough.
    junk.write("not a picture");
    junk.close();
    EXPECT_EQ(SSSetTypePictureFile(grid, &type, junk.fileName().toStdU16String().c_str()), nullptr);
}

TEST_F(GridListCells, AHeaderThatMayNotSortLeavesTheRowsAndSaysNothing)
{
    MakeGrid(3, 4);
    // Neither column starts out sorted. Ascending by column 2 the rows become a, b, c, which
    // brings column 1 to 1, 2, 3.
    FillColumn(1, {u"3", u"1", u"2"});
    FillColumn(2, {u"c", u"a", u"b"});
    SSSetUserColAction(grid, 1);
    EXPECT_TRUE(SSGetColUserSortable(grid, 1));
    SSSetColUserSortable(grid, 1, FALSE);
    EXPECT_FALSE(SSGetColUserSortable(grid, 1));
    Focus();
    Click(1, 0);
    // Not even the note of the header click is sent, so the program is not told of a click that
    // sorts nothing.
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(Text(1, 1), u"3");

    Click(2, 0);
    EXPECT_EQ(Sequence(), (std::vector<UINT>{SSM_COLHEADERS, SSM_SORTED}));
    EXPECT_EQ(Text(2, 1), u"a");
    EXPECT_EQ(Text(1, 1), u"1") << "the whole row moves";

    // FALSE sorts downwards here: 3 comes first. The lock on column 1 concerns the user's clicks,
    // not this call.
    ASSERT_TRUE(SSSortRows(grid, 1, FALSE)) << "the program itself may still sort by it";
    EXPECT_EQ(Text(1, 1), u"3");
    SSSetColUserSortable(grid, 1, TRUE);
    // Drops the notes of the earlier steps, so that the sequence below holds this click alone.
    notes.clear();
    Click(1, 0);
    EXPECT_EQ(Sequence(), (std::vector<UINT>{SSM_COLHEADERS, SSM_SORTED}));
}

TEST_F(GridListCells, AHeaderSpansThreeColumnsAndAnswersForEach)
{
    MakeGrid(6, 3, 500, 200);
    SSSetData(grid, 3, 0, u"操作");
    // Three columns wide from column 3, so it covers 3, 4 and 5; asking for covered column 5 must
    // give the rectangle of the whole span, 3 * 64 = 192 pixels wide.
    ASSERT_TRUE(SSAddCellSpan(grid, 3, 0, 3, 1));
    RECT first{}, covered{};
    ASSERT_TRUE(SSGetCellRect(grid, 3, 0, &first));
    ASSERT_TRUE(SSGetCellRect(grid, 5, 0, &covered));
    EXPECT_EQ(first.right - first.left, 3 * 64);
    EXPECT_EQ(covered.left, first.left);
    EXPECT_EQ(covered.right, first.right);
    RECT data{};
    ASSERT_TRUE(SSGetCellRect(grid, 4, 1, &data));
    EXPECT_EQ(data.right - data.left, 64) << "the data cells below stay single";
}

TEST_F(GridListCells, AHiddenColumnCannotBePulledOpen)
{
    MakeGrid(4, 4);
    SSSetColWidthInPixels(grid, 2, 0);
    // Width 0 alone only hides the column; this is what forbids the user to resize it. Column 1
    // stays resizable.
    SSSetUserResizeCol(grid, 2, SS_RESIZE_OFF);
    // Column 1 ends at 128, where the hidden column 2 also begins and ends.
    coretest::Press(grid, {128, 10});
    coretest::MoveTo(grid, {150, 10}, Qt::LeftButton);
    coretest::Release(grid, {150, 10});
    coretest::Pump();
    EXPECT_EQ(SSGetColWidthInPixels(grid, 2), 0);
    // The drag from 128 to 150 adds 22 pixels to the 64 of column 1, giving 86.
    EXPECT_EQ(SSGetColWidthInPixels(grid, 1), 86) << "the border belongs to the column left of it";
}

} // namespace

namespace {

TEST_F(GridListCells, APointAnswersTheCellUnderIt)
{
    MakeGrid(4, 5, 400, 300);
    // A header cell, a cell in the middle and the last cell of the grid, each asked for by its
    // centre.
    for (const auto& [col, row] : {std::pair{1L, 0L}, {2L, 3L}, {4L, 5L}}) {
        const QPoint at = CenterOf(col, row);
        // Starts from values that match no expected cell, so a call that answers TRUE without
        // filling them in is noticed.
        long c = -1, r = -1;
        ASSERT_TRUE(SSGetCellFromPixel(grid, &c, &r, at.x(), at.y()));
        EXPECT_EQ(std::make_pair(c, r), std::make_pair(col, row));
    }
    long c = -1, r = -1;
    // Columns 0 to 4 at 64 pixels each end at 320, so 390 is still inside the 400-pixel window but
    // past the cells.
    EXPECT_FALSE(SSGetCellFromPixel(grid, &c, &r, 390, 10)) << "beside the last column";
    EXPECT_FALSE(SSGetCellFromPixel(grid, &c, &r, -1, 30));
    EXPECT_FALSE(SSGetCellFromPixel(nullptr, &c, &r, 10, 10));
}

} // namespace
