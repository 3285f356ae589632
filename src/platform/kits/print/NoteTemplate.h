// A print template in memory: the page, the printer set-up, header and footer,
// the pre-printed form, the detail area and the objects. Lengths in 0.1 mm from
// the page's top left corner (detail objects: from the top of their row).
#pragma once

#include <platform/kits/Note.h>

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace platform::kits::print {

struct NoteFont {
    QString family = QStringLiteral("宋体");
    int pointSize10 = 100; // tenths of a point
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const NoteFont&, const NoteFont&) = default;
};

enum class NoteAlign : int { Left = 0, Center = 1, Right = 2 };

// Where an object lies: on every page once, or in each detail row.
enum class NoteArea : int { Page = 0, Detail = 1 };

struct NoteObject {
    std::int32_t type = NOTE_TYPE_FIXED_TEXT; // NOTE_TYPE_*
    std::int32_t layer = 0;                   // 0 normal
    NoteArea area = NoteArea::Page;
    int x = 0, y = 0, width = 0, height = 0;  // lines: from (x, y) to (x + width, y + height)
    std::uint32_t lineColor = 0;              // 0x00BBGGRR
    std::uint32_t textColor = 0;
    int lineWidth = 1;                        // 0.1 mm
    bool printVisible = true;
    QString text;                             // fixed text; an active text's text when the feed gives none
    QString field;                            // active text: the cited field name
    NoteFont font;
    NoteAlign align = NoteAlign::Left;
    bool computed = false;                    // active text the template computes (page sums): takes the money pattern
    QByteArray picture;                       // pictures: PNG bytes
    friend bool operator==(const NoteObject&, const NoteObject&) = default;
};

struct NotePaper {
    int width = 2100, height = 2970;          // the paper in portrait, 0.1 mm
    QString name = QStringLiteral("A4");
    std::int32_t orientation = NOTE_LANDSCAPE;
    int marginLeft = 100, marginTop = 100, marginRight = 100, marginBottom = 100;
    friend bool operator==(const NotePaper&, const NotePaper&) = default;
};

// Paper narrower than A5 (148 mm) is a roll, such as a receipt's 80 mm: it prints
// only as its template lays it out, never turned by a host's orientation.
inline bool IsRollPaper(int width, int height)
{
    return (width < height ? width : height) < 1480;
}
inline bool IsRollPaper(const NotePaper& paper)
{
    return IsRollPaper(paper.width, paper.height);
}

// Header and footer lines: texts with "[页码]" (page of the copy) and "[总页数]".
struct NoteBand {
    QString text;
    int height = 0;                           // 0: none
    NoteFont font;
    NoteAlign align = NoteAlign::Center;
    friend bool operator==(const NoteBand&, const NoteBand&) = default;
};

// A scanned form shown behind the objects while designing; never printed.
struct NotePreprinted {
    QByteArray picture;                       // PNG bytes; empty: none
    int x = 0, y = 0, width = 0, height = 0;
    bool shown = true;
    friend bool operator==(const NotePreprinted&, const NotePreprinted&) = default;
};

struct NoteDetail {
    int top = 0;                              // where row 1 starts
    int rowHeight = 60;
    int rowsPerPage = 0;                      // 0: what fits above the footer
    friend bool operator==(const NoteDetail&, const NoteDetail&) = default;
};

struct NoteTemplate {
    NotePaper paper;
    NoteBytes printSetup;                     // our set-up blob (see the printer set-up)
    NoteBand header, footer;
    NotePreprinted preprinted;
    NoteDetail detail;
    QString moneyPattern;                     // "##,##0.00"; empty: as computed
    std::vector<NoteObject> objects;
    friend bool operator==(const NoteTemplate&, const NoteTemplate&) = default;
};

// The template file: UTF-8 text of our own format (name and version on line 1).
// Reading answers false, t untouched, for a file that is missing, damaged or not ours.
bool ReadNoteTemplate(const QString& path, NoteTemplate& t);
bool ParseNoteTemplate(const QByteArray& text, NoteTemplate& t);
QByteArray FormatNoteTemplate(const NoteTemplate& t);
// Written to a temporary file and renamed: a failed save keeps the old file.
bool WriteNoteTemplate(const QString& path, const NoteTemplate& t);

} // namespace platform::kits::print
