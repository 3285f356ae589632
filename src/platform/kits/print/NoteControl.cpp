// The template control's window class and the wrapper's calls.
#include "NotePrinting.h"
#include "NoteDialogs.h"
#include "NoteState.h"

#include <platform/QtText.h>
#include <platform/mfc/Wnd.h>

#include <algorithm>

using namespace platform::kits::print;

IMPLEMENT_DYNAMIC(CNote, CWnd)

namespace {

// Runs f on the window's NoteState and does nothing when NoteOf finds none, so the setters built
// on it drop their value silently in that case.
template <typename F>
void OnNote(const CNote& note, F&& f)
{
    if (NoteState* s = NoteOf(note.GetSafeHwnd()))
        f(*s);
}

// A change the design view shows.
template <typename F>
void OnNoteShown(const CNote& note, F&& f)
{
    // The repaint follows f, and it comes even when f leaves the state as it was, as SetPrintSetup
    // does with a blob it cannot decode.
    if (NoteState* s = NoteOf(note.GetSafeHwnd())) {
        f(*s);
        ::InvalidateRect(note.GetSafeHwnd(), nullptr, FALSE);
    }
}

// T comes from the fallback argument, which is why the getters pass 0L or short(0): a plain 0
// would make the result an int. The fallback is returned when the window has no NoteState.
template <typename T, typename F>
T FromNote(const CNote& note, T fallback, F&& f)
{
    NoteState* s = NoteOf(note.GetSafeHwnd());
    return s ? f(*s) : fallback;
}

} // namespace

BOOL CNote::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(NOTE_CLASSNAME, nullptr, dwStyle, rect, pParentWnd, nID);
}

CNoteEvents* CNote::EventSink() const
{
    // A sink set on the control wins over the parent. Without one the parent serves if it
    // implements CNoteEvents; otherwise the cast gives null, so callers must test the result.
    if (m_sink)
        return m_sink;
    return dynamic_cast<CNoteEvents*>(GetParent());
}

void CNote::SetAction(long action)
{
    RunNoteAction(GetSafeHwnd(), action);
}
void CNote::SetFieldList(const std::vector<NoteField>& fields)
{
    OnNote(*this, [&](NoteState& s) { s.fields = fields; });
}
std::vector<NoteField> CNote::GetFieldList() const
{
    return FromNote(*this, std::vector<NoteField>{}, [](NoteState& s) { return s.fields; });
}
void CNote::SetDrawTool(long tool)
{
    // The editor turns a tool number outside its drawing tools into 0, so GetDrawTool can return
    // something other than what was set here.
    OnNote(*this, [&](NoteState& s) { s.editor.SetTool(static_cast<int>(tool)); });
}
long CNote::GetDrawTool() const
{
    return FromNote(*this, 0L, [](NoteState& s) { return static_cast<long>(s.editor.Tool()); });
}
void CNote::SetCopies(long copies)
{
    OnNote(*this, [&](NoteState& s) { s.job.copies = static_cast<int>(copies); });
}
long CNote::GetCopies() const
{
    return FromNote(*this, 0L, [](NoteState& s) { return static_cast<long>(s.job.copies); });
}
void CNote::SetRowsPerPage(short rows)
{
    OnNoteShown(*this, [&](NoteState& s) { s.job.rowsPerPage = rows; });
}
short CNote::GetRowsPerPage() const
{
    return FromNote(*this, short(0), [](NoteState& s) { return static_cast<short>(s.job.rowsPerPage); });
}
void CNote::SetOriginX(short mm)
{
    OnNote(*this, [&](NoteState& s) { s.job.originX = mm; });
}
short CNote::GetOriginX() const
{
    return FromNote(*this, short(0), [](NoteState& s) { return static_cast<short>(s.job.originX); });
}
void CNote::SetOriginY(short mm)
{
    OnNote(*this, [&](NoteState& s) { s.job.originY = mm; });
}
short CNote::GetOriginY() const
{
    return FromNote(*this, short(0), [](NoteState& s) { return static_cast<short>(s.job.originY); });
}
NoteVariant CNote::GetPrintSetup() const
{
    return FromNote(*this, NoteVariant{}, [](NoteState& s) { return NoteVariant(EncodeNoteSetup(CurrentSetup(s))); });
}
void CNote::SetPrintSetup(const NoteVariant& setup)
{
    OnNoteShown(*this, [&](NoteState& s) {
        NoteSetup ours;
        // get_if gives null when the variant holds another type. Such a value and a blob that does
        // not decode both leave the set-up untouched.
        const auto* bytes = std::get_if<NoteBytes>(&setup);
        if (!bytes || !DecodeNoteSetup(*bytes, ours))
            return;
        // A sheet's paper never goes onto a roll template, nor a roll's onto a sheet
        // template: only the printer and its options move between them.
        if (IsRollPaper(ours.paperWidth, ours.paperHeight) != IsRollPaper(s.tmpl.paper)) {
            // Starts from the current set-up and takes over just printer, duplex and colour, so
            // the paper size and the remaining fields stay those in use.
            NoteSetup kept = CurrentSetup(s);
            kept.printer = ours.printer;
            kept.duplex = ours.duplex;
            kept.colour = ours.colour;
            ours = kept;
        }
        StoreSetup(s, ours);
    });
}
void CNote::SetEntryCount(long copy, long entries)
{
    OnNote(*this, [&](NoteState& s) {
        if (copy < 1)
            return;
        // Copies count from 1 and the list only grows here. With an empty list, SetEntryCount(3,
        // 40) makes it {0, 0, 40}, so copies 1 and 2 read as 0 until they are set.
        if (s.job.entries.size() < static_cast<size_t>(copy))
            s.job.entries.resize(static_cast<size_t>(copy), 0);
        s.job.entries[static_cast<size_t>(copy - 1)] = static_cast<int>(entries);
    });
}
long CNote::GetEntryCount(long copy) const
{
    return FromNote(*this, 0L, [&](NoteState& s) {
        return copy >= 1 && static_cast<size_t>(copy) <= s.job.entries.size()
                   ? static_cast<long>(s.job.entries[static_cast<size_t>(copy - 1)])
                   : 0L;
    });
}
void CNote::SetSelectedProperty(const CString& name, const NoteVariant& value)
{
    OnNoteShown(*this, [&](NoteState& s) {
        s.editor.SetSelectedProperty(QString::fromUtf16(name.GetString(), name.GetLength()), value);
    });
}
CString CNote::GetPrinterName() const
{
    return FromNote(*this, CString(), [](NoteState& s) { return FromQString(PrinterInUse(s)); });
}
void CNote::SetOrientation(long orientation)
{
    OnNoteShown(*this, [&](NoteState& s) {
        // The host's wish is stored before the roll test, so it survives while a roll's own
        // orientation drives the job. With a roll open, SetOrientation(2) leaves job.orientation
        // at the paper's value, yet GetOrientation answers 2.
        s.hostOrientation = static_cast<std::int32_t>(orientation);
        s.job.orientation = IsRollPaper(s.tmpl.paper) ? s.tmpl.paper.orientation : s.hostOrientation;
    });
}
long CNote::GetOrientation() const
{
    return FromNote(*this, 0L, [](NoteState& s) {
        // The host keeps the orientation of its sheets while a roll is open.
        const bool hosts = IsRollPaper(s.tmpl.paper) && s.hostOrientation != 0;
        // A hostOrientation of 0 counts as no wish from the host; the job's own orientation is
        // then the answer, even for a roll.
        return static_cast<long>(hosts ? s.hostOrientation : s.job.orientation);
    });
}
void CNote::SetSkipBlankRows(BOOL skip)
{
    OnNoteShown(*this, [&](NoteState& s) { s.job.skipBlankRows = skip != FALSE; });
}
BOOL CNote::GetSkipBlankRows() const
{
    return FromNote(*this, FALSE, [](NoteState& s) { return s.job.skipBlankRows ? TRUE : FALSE; });
}
void CNote::AlignSelected(long how)
{
    OnNote(*this, [&](NoteState& s) { s.editor.Align(static_cast<int>(how)); });
}
void CNote::SameSizeSelected(long how)
{
    OnNote(*this, [&](NoteState& s) { s.editor.SameSize(static_cast<int>(how)); });
}
BOOL CNote::SaveTemplate(const CString& path)
{
    return FromNote(*this, FALSE, [&](NoteState& s) {
        // The file keeps the set-up in use; a foreign blob it was opened with is replaced.
        StoreSetup(s, CurrentSetup(s));
        // StoreSetup has to run first, because the template is written as it stands at this call.
        return WriteNoteTemplate(ToQString(path), s.tmpl) ? TRUE : FALSE;
    });
}
BOOL CNote::SetMoneyPattern(const CString& pattern)
{
    return FromNote(*this, FALSE, [&](NoteState& s) {
        s.tmpl.moneyPattern = QString::fromUtf16(pattern.GetString(), pattern.GetLength());
        return TRUE;
    });
}
void CNote::ShowControlDialog(long which)
{
    OnNote(*this, [&](NoteState& s) {
        bool changed = false;
        if (which == NOTE_DIALOG_HEADER_FOOTER)
            changed = EditHeaderFooter(GetSafeHwnd(), s.editor);
        else if (which == NOTE_DIALOG_OBJECT_PROPERTIES)
            changed = EditObjectProperties(GetSafeHwnd(), s.editor);
        else if (which == NOTE_DIALOG_PREPRINTED_FORM)
            changed = EditPreprintedForm(GetSafeHwnd(), s.editor);
        if (changed)
            ::InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
    });
}
short CNote::OpenTemplate(const CString& path)
{
    return FromNote(*this, NOTE_OPEN_FAILED, [&](NoteState& s) {
        // Reads into a local template first, so a file that cannot be read leaves the open
        // template, its path and the history as they were.
        NoteTemplate read;
        const QString file = QString::fromUtf16(path.GetString(), path.GetLength());
        if (!ReadNoteTemplate(file, read))
            return NOTE_OPEN_FAILED;
        s.tmpl = std::move(read);
        s.opened = true;
        s.path = file;
        // The selection holds indices into the old object list and the history holds snapshots of
        // the old template, so both must go once tmpl is replaced. ClearHistory also ends a drag
        // in progress, whose start snapshot would be stale.
        s.editor.ClearSelection();
        s.editor.ClearHistory();
        s.job.orientation = s.tmpl.paper.orientation;
        s.scrollY = 0;
        ::InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
        return NOTE_OPENED;
    });
}
void CNote::ReleaseTemplate()
{
    // Drops only the editing state; tmpl, path and the opened flag stay as they are.
    OnNoteShown(*this, [](NoteState& s) {
        s.editor.ClearSelection();
        s.editor.ClearHistory();
    });
}
void CNote::SelectByProperty(const CString& name, const NoteVariant& value)
{
    OnNote(*this, [&](NoteState& s) {
        s.editor.SelectByProperty(QString::fromUtf16(name.GetString(), name.GetLength()), value);
    });
}
BOOL CNote::InsertPicture(const CString& path)
{
    return FromNote(*this, FALSE, [&](NoteState& s) {
        QByteArray png;
        // Two steps can refuse the file: the conversion to PNG, and the editor when the picture
        // has no size. The window is repainted only after both succeed.
        if (!LoadPictureAsPng(ToQString(path), png))
            return FALSE;
        // At the printable area's corner; the operator drags it from there.
        if (!s.editor.InsertPicture(png, QPoint(s.tmpl.paper.marginLeft, s.tmpl.paper.marginTop)))
            return FALSE;
        ::InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
        return TRUE;
    });
}
