// Pagination: a template, the counts and the field feed give the pages to draw,
// each a list of placed items in 0.1 mm on the paper as oriented. Pure data: the
// painter draws them on the screen, a printer or a PDF.
#pragma once

#include "NoteTemplate.h"

#include <QSizeF>

#include <functional>

namespace platform::kits::print {

struct NoteJob {
    int copies = 1;                           // 0 or less: 1
    std::vector<int> entries;                 // entries of copy i at [i - 1]; missing: 0
    int rowsPerPage = 0;                      // the control's set value; 0: the template's, else what fits
    bool skipBlankRows = false;               // the last page draws no empty table lines
    int originX = 0, originY = 0;             // mm, shifts everything
    std::int32_t orientation = NOTE_LANDSCAPE;
    bool design = false;                      // the design view: also what is never printed (other layers, PrintVisible off)
};

// The feed: field name and row (-1 header and footer, 1... detail) to text;
// answer starts as the object's own text.
using NoteFieldFeed = std::function<void(const QString& field, int row, QString& answer)>;

struct NotePlaced {
    const NoteObject* object = nullptr;       // what it was made from
    int x = 0, y = 0, width = 0, height = 0;  // on the paper
    QString text;                             // texts: what to draw (fields fed, page numbers filled)
};

struct NotePage {
    int copy = 1;                             // 1...
    int pageOfCopy = 1;                       // 1...
    int pagesOfCopy = 1;
    std::vector<NotePlaced> items;            // in drawing order; layers not printed are left out
};

// Rows on a page: the job's, else the template's, else what the detail area holds (at least 1).
int RowsPerPage(const NoteTemplate& t, const NoteJob& job);
// max(1, ceil(entries / rows)) for each copy.
std::vector<NotePage> Paginate(const NoteTemplate& t, const NoteJob& job, const NoteFieldFeed& feed);
// The paper's size as the job orients it, 0.1 mm.
QSizeF PaperSize(const NoteTemplate& t, const NoteJob& job);

} // namespace platform::kits::print
