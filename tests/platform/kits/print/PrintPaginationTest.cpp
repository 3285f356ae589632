// Pagination: pages per copy, rows fed with their numbers, blank table lines,
// page numbers, the origin shift and the page sums.
#include "NoteLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

using namespace platform::kits::print;

namespace {

// Each object gets the same 300 by 50 box, so type, area, place and field are what tell them
// apart. For a detail object y counts from the top of its row, not of the page.
NoteObject Make(std::int32_t type, NoteArea area, int x, int y, const QString& field = {})
{
    NoteObject o;
    o.type = type;
    o.area = area;
    o.x = x;
    o.y = y;
    o.width = 300;
    o.height = 50;
    o.field = field;
    return o;
}

// A4 portrait, 18 rows of 60 from 500; a customer field on the page, per row a
// table line, a product field and a fixed text; page numbers in the footer.
NoteTemplate Bill()
{
    // Tests reach these objects by position: the four pushed here take indexes 0 to 3, so whatever
    // a test adds starts at 4.
    NoteTemplate t;
    t.paper.orientation = NOTE_PORTRAIT;
    t.detail = {500, 60, 18};
    t.header = {QStringLiteral("销售单"), 60, {}, NoteAlign::Center};
    t.footer = {QStringLiteral("第[页码]页 共[总页数]页"), 50, {}, NoteAlign::Center};
    t.objects.push_back(Make(NOTE_TYPE_ACTIVE_TEXT, NoteArea::Page, 100, 300, QStringLiteral("客户名称")));
    t.objects.push_back(Make(NOTE_TYPE_TABLE, NoteArea::Detail, 100, 0));
    t.objects.push_back(Make(NOTE_TYPE_ACTIVE_TEXT, NoteArea::Detail, 110, 5, QStringLiteral("货品名称")));
    t.objects.push_back(Make(NOTE_TYPE_FIXED_TEXT, NoteArea::Detail, 900, 5));
    t.objects.back().text = QStringLiteral("件");
    return t;
}

// entries holds the row count of each copy in turn: Job(2, {3, 5}) gives copy 1 three rows and
// copy 2 five. The list may be shorter than the number of copies.
NoteJob Job(int copies, std::vector<int> entries)
{
    NoteJob job;
    job.orientation = NOTE_PORTRAIT;
    job.copies = copies;
    job.entries = std::move(entries);
    return job;
}

// Plays the host: it logs each question and answers with the field name and row run together, so
// row 7 of 货品名称 reads 货品名称7 and a placed text shows which row it came from.
struct Feed {
    std::vector<std::pair<QString, int>> asked;
    // The returned function writes through the captured this, so the Feed must stay alive and in
    // place for as long as the function is called.
    NoteFieldFeed Fn()
    {
        return [this](const QString& field, int row, QString& answer) {
            asked.emplace_back(field, row);
            answer = field + QString::number(row);
        };
    }
    // Keeps the order and the repeats of the questions, which lets a test see a row asked twice or
    // a copy starting again at 1.
    std::vector<int> RowsOf(const QString& field) const
    {
        std::vector<int> rows;
        for (const auto& [f, r] : asked)
            if (f == field)
                rows.push_back(r);
        return rows;
    }
};

int Count(const NotePage& page, const std::function<bool(const NotePlaced&)>& pred)
{
    return static_cast<int>(std::count_if(page.items.begin(), page.items.end(), pred));
}
int TableLines(const NotePage& p)
{
    return Count(p, [](const NotePlaced& i) { return i.object->type == NOTE_TYPE_TABLE; });
}
// A product item is placed only on a line with an entry, so this counts the filled lines, while
// TableLines also counts the blank ones.
int Products(const NotePage& p)
{
    return Count(p, [](const NotePlaced& i) { return i.object->field == QStringLiteral("货品名称"); });
}
// Both ends are included; a to below from gives an empty list.
std::vector<int> Range(int from, int to)
{
    std::vector<int> v;
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}

TEST(PrintPagination, PagesRowsAndBlankLines)
{
    // 19 entries at 18 rows give a full page and one with a single entry. That second page still
    // draws 18 table lines, or just 1 when blank rows are skipped.
    const struct {
        const char* name;
        int copies;
        std::vector<int> entries;
        int jobRows;
        bool skip;
        // per page: its copy, the lines with an entry, the table lines drawn
        std::vector<std::tuple<int, int, int>> pages;
        std::vector<int> fedRows; // the product rows asked, in order
    } cases[] = {
        {"no entries: one page of blank lines", 1, {0}, 0, false, {{1, 0, 18}}, {}},
        {"no entries, blank lines left out", 1, {0}, 0, true, {{1, 0, 0}}, {}},
        {"18 of 18: one full page", 1, {18}, 0, false, {{1, 18, 18}}, Range(1, 18)},
        {"19 of 18: a second page with one line", 1, {19}, 0, false, {{1, 18, 18}, {1, 1, 18}}, Range(1, 19)},
        {"19 of 18, blank lines left out", 1, {19}, 0, true, {{1, 18, 18}, {1, 1, 1}}, Range(1, 19)},
        {"two copies of 3 and 5, each from row 1",
         2,
         {3, 5},
         0,
         false,
         {{1, 3, 18}, {2, 5, 18}},
         {1, 2, 3, 1, 2, 3, 4, 5}},
        {"no copies print one", 0, {2}, 0, false, {{1, 2, 18}}, {1, 2}},
        {"a copy without a count has no entries", 2, {1}, 0, false, {{1, 1, 18}, {2, 0, 18}}, {1}},
        {"the job's rows per page win", 1, {12}, 5, false, {{1, 5, 5}, {1, 5, 5}, {1, 2, 5}}, Range(1, 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NoteJob job = Job(c.copies, c.entries);
        // 0 leaves the choice to the template's 18 rows. The last case sets 5, so 12 entries fall
        // into pages of 5, 5 and 2.
        job.rowsPerPage = c.jobRows;
        job.skipBlankRows = c.skip;
        Feed feed;
        const std::vector<NotePage> pages = Paginate(Bill(), job, feed.Fn());
        // Stops on a wrong page count, because the loop below indexes c.pages with the same i.
        ASSERT_EQ(pages.size(), c.pages.size());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const auto [copy, filled, lines] = c.pages[i];
            EXPECT_EQ(pages[i].copy, copy) << "page " << i;
            EXPECT_EQ(Products(pages[i]), filled) << "page " << i;
            EXPECT_EQ(TableLines(pages[i]), lines) << "page " << i;
        }
        // Blank lines must ask nothing: 3 entries on an 18-line page give 3 questions, and the
        // next copy starts at row 1 again.
        EXPECT_EQ(feed.RowsOf(QStringLiteral("货品名称")), c.fedRows);
        // Header fields are asked with -1 only, once a page.
        EXPECT_EQ(feed.RowsOf(QStringLiteral("客户名称")), std::vector<int>(pages.size(), -1));
    }
}

// The row count comes from the job if it is above 0, else from the template, else from the height
// left between the detail top and the footer, rounded down.
TEST(PrintPagination, RowsPerPageFallsBackToWhatTheAreaHolds)
{
    const struct {
        const char* name;
        int jobRows, templateRows, footer;
        std::int32_t orientation;
        int expected;
    } cases[] = {
        {"the job's", 7, 18, 50, NOTE_PORTRAIT, 7},
        {"the template's", 0, 18, 50, NOTE_PORTRAIT, 18},
        // (2970 - 100 margin - 50 footer - 500 top) / 60
        {"what fits in portrait", 0, 0, 50, NOTE_PORTRAIT, 38},
        {"without a footer", 0, 0, 0, NOTE_PORTRAIT, 39},
        // the paper turned: (2100 - 100 - 50 - 500) / 60
        {"what fits in landscape", 0, 0, 50, NOTE_LANDSCAPE, 24},
    };
    for (const auto& c : cases) {
        NoteTemplate t = Bill();
        t.detail.rowsPerPage = c.templateRows;
        t.footer.height = c.footer;
        NoteJob job = Job(1, {});
        job.rowsPerPage = c.jobRows;
        job.orientation = c.orientation;
        EXPECT_EQ(RowsPerPage(t, job), c.expected) << c.name;
    }

    // 2970 - 100 - 50 - 2900 leaves -80, yet the result must be at least 1, since with 0 rows a
    // page the entries could not be spread over pages.
    NoteTemplate crowded = Bill();
    crowded.detail = {2900, 60, 0}; // no room for a row below the top
    EXPECT_EQ(RowsPerPage(crowded, Job(1, {})), 1);
    // One row a page puts 3 entries on 3 pages. The feed may be empty, as the page count does not
    // depend on its answers.
    EXPECT_EQ(Paginate(crowded, Job(1, {3}), {}).size(), 3u);
}

TEST(PrintPagination, RowsLieBelowEachOtherFromTheDetailTop)
{
    Feed feed;
    // 20 entries fill page 1 with 18 and leave rows 19 and 20 for page 2.
    const std::vector<NotePage> pages = Paginate(Bill(), Job(1, {20}), feed.Fn());
    ASSERT_EQ(pages.size(), 2u);
    for (const NotePage& page : pages) {
        int line = 0;
        for (const NotePlaced& item : page.items) {
            if (item.object->field != QStringLiteral("货品名称"))
                continue;
            EXPECT_EQ(item.y, 500 + line * 60 + 5);
            EXPECT_EQ(item.x, 110);
            const int row = (page.pageOfCopy - 1) * 18 + line + 1;
            EXPECT_EQ(item.text, QStringLiteral("货品名称") + QString::number(row));
            ++line;
        }
    }
    // The fixed text of a row is drawn with its row, never on a blank line.
    const int unitTexts =
        Count(pages[1], [](const NotePlaced& i) { return i.object->type == NOTE_TYPE_FIXED_TEXT && i.text == u"件"; });
    EXPECT_EQ(unitTexts, 2);
    // Blank lines carry no text.
    for (const NotePlaced& item : pages[1].items) {
        if (item.object->type == NOTE_TYPE_TABLE) {
            EXPECT_TRUE(item.text.isEmpty());
        }
    }
}

TEST(PrintPagination, PageNumbersCountPerCopy)
{
    // Copy 1 has 19 entries on 2 pages and copy 2 has 4 on 1, so three titles and three footers
    // are due, and the total in each footer is that of its own copy.
    std::vector<QString> footers, headers;
    for (const NotePage& page : Paginate(Bill(), Job(2, {19, 4}), {})) {
        for (const NotePlaced& item : page.items) {
            // The title and footer are not in the template's object list but must carry an object
            // too, since the helpers above read through the pointer unchecked.
            ASSERT_NE(item.object, nullptr);
            // made marks the title and the footer. The y of 2000 parts them, as the footer starts
            // at 2820 and the title lies above 2000.
            if (item.made && item.y > 2000)
                footers.push_back(item.text);
            else if (item.made)
                headers.push_back(item.text);
        }
    }
    EXPECT_EQ(footers, (std::vector<QString>{QStringLiteral("第1页 共2页"), QStringLiteral("第2页 共2页"),
                                             QStringLiteral("第1页 共1页")}));
    EXPECT_EQ(headers, std::vector<QString>(3, QStringLiteral("销售单")));

    // The footer sits on the bottom margin, across the page between the margins.
    const NotePage page = Paginate(Bill(), Job(1, {1}), {}).front();
    const auto footer =
        std::find_if(page.items.begin(), page.items.end(), [](const NotePlaced& i) { return i.made && i.y > 2000; });
    ASSERT_NE(footer, page.items.end());
    EXPECT_EQ(footer->y, 2970 - 100 - 50);
    EXPECT_EQ(footer->x, 100);
    EXPECT_EQ(footer->width, 2100 - 200);
    EXPECT_EQ(footer->object->align, NoteAlign::Center);
}

TEST(PrintPagination, TheOriginShiftsEveryItem)
{
    const std::vector<NotePage> plain = Paginate(Bill(), Job(1, {3}), {});
    NoteJob shifted = Job(1, {3});
    shifted.originX = 5;
    // The origin is given in millimetres and the layout is in tenths, so 5 and -3 move each item
    // by 50 and -30.
    shifted.originY = -3;
    const std::vector<NotePage> moved = Paginate(Bill(), shifted, {});
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(moved.size(), 1u);
    // Both runs must place the same items in the same order, or the comparison by index below
    // would pair different ones.
    ASSERT_EQ(plain[0].items.size(), moved[0].items.size());
    for (std::size_t i = 0; i < plain[0].items.size(); ++i) {
        EXPECT_EQ(moved[0].items[i].x, plain[0].items[i].x + 50);
        EXPECT_EQ(moved[0].items[i].y, plain[0].items[i].y - 30);
        EXPECT_EQ(moved[0].items[i].width, plain[0].items[i].width);
    }
}

// The template is portrait in both calls: the job's orientation decides, and landscape swaps width
// and height.
TEST(PrintPagination, OrientationTurnsThePaper)
{
    NoteJob job = Job(1, {});
    EXPECT_EQ(PaperSize(Bill(), job), QSizeF(2100, 2970));
    job.orientation = NOTE_LANDSCAPE;
    EXPECT_EQ(PaperSize(Bill(), job), QSizeF(2970, 2100));
}

TEST(PrintPagination, ObjectsNotPrintedAreLeftOutExceptInTheDesignView)
{
    NoteTemplate t = Bill();
    t.objects.push_back(Make(NOTE_TYPE_FIXED_TEXT, NoteArea::Page, 0, 0));
    t.objects.back().text = QStringLiteral("hidden");
    t.objects.back().printVisible = false;
    t.objects.push_back(Make(NOTE_TYPE_PICTURE, NoteArea::Page, 0, 0));
    // Two separate reasons keep an object off the paper: printVisible being false on the text
    // before, and the layer of 1 here.
    t.objects.back().layer = 1;
    // Placed items point at the objects of the template passed in, so the address identifies them.
    // 4 and 5 are the two added after the four of Bill().
    const auto notPrinted = [&](const NotePlaced& i) { return i.object == &t.objects[4] || i.object == &t.objects[5]; };

    NoteJob job = Job(1, {1});
    EXPECT_EQ(Count(Paginate(t, job, {}).front(), notPrinted), 0);
    job.design = true;
    EXPECT_EQ(Count(Paginate(t, job, {}).front(), notPrinted), 2);
}

TEST(PrintPagination, PageSumsTakeTheMoneyPattern)
{
    NoteTemplate t = Bill();
    // The pattern groups the thousands and fixes two decimals. It shapes the sum, not the amounts
    // the feed answers.
    t.moneyPattern = QStringLiteral("##,##0.00");
    t.objects.push_back(Make(NOTE_TYPE_ACTIVE_TEXT, NoteArea::Page, 100, 2700, QStringLiteral("SUM(金额)")));
    t.objects.back().computed = true;
    t.objects.push_back(Make(NOTE_TYPE_ACTIVE_TEXT, NoteArea::Detail, 1500, 5, QStringLiteral("金额")));
    // The answers carry a currency sign and a thousands comma, so the sum has to read through
    // both. Questions outside the rows, with -1, get no answer.
    const NoteFieldFeed feed = [](const QString& field, int row, QString& answer) {
        if (field == QStringLiteral("金额") && row > 0)
            answer = row == 1 ? QStringLiteral("¥1,000.50") : QStringLiteral("¥600");
    };
    const auto texts = [&](const NotePage& page, const QString& field) {
        std::vector<QString> out;
        for (const NotePlaced& i : page.items)
            if (i.object->field == field)
                out.push_back(i.text);
        return out;
    };

    // Rows 1 to 18 on page 1, row 19 alone on page 2.
    NoteJob job = Job(1, {19});
    const std::vector<NotePage> pages = Paginate(t, job, feed);
    ASSERT_EQ(pages.size(), 2u);
    // Row 1 gives 1,000.50 and rows 2 to 18 give 17 * 600 = 10,200, together 11,200.50.
    EXPECT_EQ(texts(pages[0], QStringLiteral("SUM(金额)")), std::vector<QString>{QStringLiteral("11,200.50")});
    // The sum starts anew on each page, so row 19 stands alone here and page 1 is not carried
    // over.
    EXPECT_EQ(texts(pages[1], QStringLiteral("SUM(金额)")), std::vector<QString>{QStringLiteral("600.00")});
    // What the feed answers prints as given.
    EXPECT_EQ(texts(pages[0], QStringLiteral("金额")).front(), QStringLiteral("¥1,000.50"));

    // A page with no entries sums to zero; no pattern prints two plain decimals.
    t.moneyPattern.clear();
    EXPECT_EQ(texts(Paginate(t, Job(1, {0}), feed).front(), QStringLiteral("SUM(金额)")),
              std::vector<QString>{QStringLiteral("0.00")});
}

} // namespace
