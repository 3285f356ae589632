/*
 * Turns a template and a print job into placed items, page by page, without painting anything.
 * Paginate works out the pages of each copy and has a PageBuilder fill them: header band, page
 * objects, detail rows, then the footer band. Texts of active objects come from the feed, or from
 * a sum over the page's rows, which asks the same feed. The placed items point to the template's
 * objects, so the template must outlive the pages and stay unchanged while they are used.
 */
#include "NoteLayout.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace platform::kits::print {

namespace {

const QString kPageNumber = QStringLiteral("[页码]");
const QString kPageCount = QStringLiteral("[总页数]");

// The one computation templates hold: "SUM(<field>)", the page's sum of a detail field.
QString SummedField(const QString& expression)
{
    // The lazy group together with the \s* after it leaves the spaces out of the field name: "
    // sum( amount ) " gives "amount". Text of another form gives an empty name.
    static const QRegularExpression sum(QStringLiteral("^\\s*SUM\\(\\s*(.+?)\\s*\\)\\s*$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = sum.match(expression);
    return m.hasMatch() ? m.captured(1) : QString();
}

// A fed text as a number: currency signs and group separators fall away ("¥1,234.50" is 1234.5).
double FedNumber(const QString& text)
{
    // A text that is empty or does not parse counts as 0, so a field the host leaves unanswered
    // adds nothing to a sum.
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit() || c == u'.' || c == u'-')
            digits += c;
    }
    bool ok = false;
    const double v = digits.toDouble(&ok);
    return ok ? v : 0.0;
}

// "##,##0.00": the decimals after ".", groups of three when the pattern has ",".
// No pattern prints two decimals without groups.
QString FormatMoney(double value, const QString& pattern)
{
    // For "##,##0.00" the dot is at 6 of 9 characters, so 9 - 6 - 1 = 2 decimals. A pattern
    // without a dot prints none.
    const qsizetype dot = pattern.indexOf(u'.');
    const int decimals = pattern.isEmpty() ? 2 : dot < 0 ? 0 : static_cast<int>(pattern.size() - dot - 1);
    const bool grouped = pattern.contains(u',');
    // The absolute value keeps the minus sign out of the grouping, where it would count as a digit
    // and could give "-,123".
    QString text = QString::number(std::abs(value), 'f', decimals);
    if (grouped) {
        const qsizetype point = text.indexOf(u'.');
        // Goes from right to left, so an inserted comma does not shift the places still to come.
        // "1234567.50" has its point at 7: commas go in at 4 and then at 1, giving "1,234,567.50".
        // Stopping at 0 keeps "123.00" from getting one in front.
        for (qsizetype i = (point < 0 ? text.size() : point) - 3; i > 0; i -= 3)
            text.insert(i, u',');
    }
    // A sum that rounds to zero prints without a sign.
    if (value < 0 && text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        text.prepend(u'-');
    return text;
}

// In design everything shows; on paper only visible objects of layer 0.
bool Printed(const NoteObject& o, const NoteJob& job)
{
    return job.design || (o.layer == 0 && o.printVisible);
}

// Lays out one page of one copy.
class PageBuilder {
  public:
    // Keeps references to the template, job and feed, so it must not outlive them.
    PageBuilder(const NoteTemplate& t, const NoteJob& job, const NoteFieldFeed& feed, int rows)
        : m_t(t), m_job(job), m_feed(feed), m_rows(rows), m_paper(PaperSize(t, job))
    {
    }

    // firstRow: the copy's row number of the page's first line; filled: lines with an entry.
    NotePage Build(NotePage page, int firstRow, int filled) const
    {
        Band(page, m_t.header, m_t.paper.marginTop);
        for (const NoteObject& o : m_t.objects) {
            if (o.area == NoteArea::Page && Printed(o, m_job))
                Place(page, o, 0, Text(o, -1, firstRow, filled));
        }
        // Skipping blank rows ends the page's detail at the last entry; otherwise the lines run to
        // the full page.
        const int lines = m_job.skipBlankRows ? filled : m_rows;
        for (int i = 0; i < lines; ++i) {
            // A detail object's y is relative to its row: with top 500 and row height 80, the
            // third line adds 660.
            const int offset = m_t.detail.top + i * m_t.detail.rowHeight;
            const int row = firstRow + i;
            for (const NoteObject& o : m_t.objects) {
                if (o.area != NoteArea::Detail || !Printed(o, m_job))
                    continue;
                if (i < filled)
                    Place(page, o, offset, Text(o, row, firstRow, filled));
                else if (o.type == NOTE_TYPE_TABLE)
                    Place(page, o, offset, QString()); // a blank line keeps the table's ruling
            }
        }
        // Counted up from the paper's lower edge, so the band ends on the bottom margin.
        Band(page, m_t.footer, static_cast<int>(m_paper.height()) - m_t.paper.marginBottom - m_t.footer.height);
        return page;
    }

  private:
    // The feed starts with the given text and may overwrite it; without a feed, or if it leaves
    // the text alone, that text prints.
    QString Fed(const QString& field, int row, const QString& start) const
    {
        QString answer = start;
        if (m_feed)
            m_feed(field, row, answer);
        return answer;
    }

    // Adds up this page's filled rows only, not the whole copy. An expression other than SUM falls
    // back to the object's own text.
    QString Computed(const NoteObject& o, int firstRow, int filled) const
    {
        const QString field = SummedField(o.field);
        if (field.isEmpty())
            return o.text;
        double sum = 0;
        for (int row = firstRow; row < firstRow + filled; ++row)
            sum += FedNumber(Fed(field, row, QString()));
        return FormatMoney(sum, m_t.moneyPattern);
    }

    // row -1: a page object, asked as a header field.
    QString Text(const NoteObject& o, int row, int firstRow, int filled) const
    {
        if (o.type != NOTE_TYPE_ACTIVE_TEXT)
            return o.text;
        return o.computed ? Computed(o, firstRow, filled) : Fed(o.field, row, o.text);
    }

    void Place(NotePage& page, const NoteObject& o, int offset, QString text) const
    {
        NotePlaced p;
        p.object = &o;
        // The factor ten brings the job's origin to the template's 0.1 mm: an origin of 3 moves
        // everything by 30.
        p.x = o.x + m_job.originX * 10;
        p.y = o.y + offset + m_job.originY * 10;
        p.width = o.width;
        p.height = o.height;
        p.text = std::move(text);
        page.items.push_back(std::move(p));
    }

    void Band(NotePage& page, const NoteBand& band, int y) const
    {
        if (band.height <= 0 || band.text.isEmpty())
            return;
        // Place() stores only a raw pointer to the object, and this one is not part of the
        // template. Handing the shared pointer to the item afterwards keeps it alive as long as
        // the item or a copy of it.
        auto made = std::make_shared<NoteObject>();
        made->type = NOTE_TYPE_FIXED_TEXT;
        made->x = m_t.paper.marginLeft;
        made->y = y;
        made->width = static_cast<int>(m_paper.width()) - m_t.paper.marginLeft - m_t.paper.marginRight;
        made->height = band.height;
        made->font = band.font;
        made->align = band.align;
        made->text = band.text;
        QString text = band.text;
        text.replace(kPageNumber, QString::number(page.pageOfCopy));
        text.replace(kPageCount, QString::number(page.pagesOfCopy));
        Place(page, *made, 0, std::move(text));
        page.items.back().made = std::move(made);
    }

    const NoteTemplate& m_t;
    const NoteJob& m_job;
    const NoteFieldFeed& m_feed;
    const int m_rows;
    const QSizeF m_paper;
};

} // namespace

// The job's number wins over the template's, and without either the rows that fit are counted.
// With a height of 2970, a bottom margin of 100, no footer, top 500 and row height 80, that is
// 2370 / 80 = 29 rows. The result is at least 1 unless a caller's positive number is taken as is,
// so Paginate can divide by it.
int RowsPerPage(const NoteTemplate& t, const NoteJob& job)
{
    if (job.rowsPerPage > 0)
        return job.rowsPerPage;
    if (t.detail.rowsPerPage > 0)
        return t.detail.rowsPerPage;
    const int footer = std::max(0, t.footer.height);
    const int bottom = static_cast<int>(PaperSize(t, job).height()) - t.paper.marginBottom - footer;
    const int rowHeight = std::max(1, t.detail.rowHeight);
    return std::max(1, (bottom - t.detail.top) / rowHeight);
}

std::vector<NotePage> Paginate(const NoteTemplate& t, const NoteJob& job, const NoteFieldFeed& feed)
{
    const int rows = RowsPerPage(t, job);
    const int copies = std::max(1, job.copies);
    const PageBuilder builder(t, job, feed, rows);
    std::vector<NotePage> pages;
    for (int copy = 1; copy <= copies; ++copy) {
        const std::size_t index = static_cast<std::size_t>(copy - 1);
        // A copy without an entry count has 0 entries and still gets one page.
        const int entries = index < job.entries.size() ? std::max(0, job.entries[index]) : 0;
        // Rounds up: 25 entries at 10 rows give 34 / 10 = 3 pages. The long long constant keeps
        // the sum from overflowing int.
        const int pagesOfCopy = static_cast<int>(std::max<long long>(1, (entries + rows - 1LL) / rows));
        for (int p = 1; p <= pagesOfCopy; ++p) {
            NotePage page;
            page.copy = copy;
            page.pageOfCopy = p;
            page.pagesOfCopy = pagesOfCopy;
            // Row numbers start at 1 and run on through the pages of a copy. In the example, page
            // 3 starts at row 21 and has min(10, 25 - 21 + 1) = 5 filled lines.
            const int firstRow = (p - 1) * rows + 1;
            const int filled = std::min(rows, entries - firstRow + 1);
            pages.push_back(builder.Build(std::move(page), firstRow, std::max(0, filled)));
        }
    }
    return pages;
}

// The template holds the paper's size upright, and landscape swaps the sides. The job's
// orientation decides here, not the one stored with the paper.
QSizeF PaperSize(const NoteTemplate& t, const NoteJob& job)
{
    const bool landscape = job.orientation == NOTE_LANDSCAPE;
    return landscape ? QSizeF(t.paper.height, t.paper.width) : QSizeF(t.paper.width, t.paper.height);
}

} // namespace platform::kits::print
