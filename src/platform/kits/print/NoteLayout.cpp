#include "NoteLayout.h"

namespace platform::kits::print {

int RowsPerPage(const NoteTemplate& t, const NoteJob& job)
{
    if (job.rowsPerPage > 0)
        return job.rowsPerPage;
    return t.detail.rowsPerPage > 0 ? t.detail.rowsPerPage : 1;
}

std::vector<NotePage> Paginate(const NoteTemplate& /*t*/, const NoteJob& /*job*/, const NoteFieldFeed& /*feed*/)
{
    return {};
}

QSizeF PaperSize(const NoteTemplate& t, const NoteJob& job)
{
    const bool landscape = job.orientation == NOTE_LANDSCAPE;
    return landscape ? QSizeF(t.paper.height, t.paper.width) : QSizeF(t.paper.width, t.paper.height);
}

} // namespace platform::kits::print
