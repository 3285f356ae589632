// The template control's window class and the wrapper's calls.
#include "NoteState.h"

#include <platform/mfc/Wnd.h>

#include <algorithm>

namespace platform::kits::print {
namespace {

bool g_pdfHidden = false;
std::function<int(QDialog*)> g_dialogHook;

} // namespace

void SetPdfPrinterHidden(bool hidden)
{
    g_pdfHidden = hidden;
}

void SetDialogHook(std::function<int(QDialog*)> hook)
{
    g_dialogHook = std::move(hook);
}

NoteState* NoteOf(HWND hwnd)
{
    ui::WindowRecord* r = ui::Record(hwnd);
    if (!r || !r->cls || r->cls->proc != &NoteProc)
        return nullptr;
    NoteState& s = ui::ControlOf<NoteState>(*r);
    s.hwnd = hwnd;
    return &s;
}

LRESULT NoteProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    NoteState* s = NoteOf(hwnd);
    if (!s)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    LRESULT result = 0;
    if (ui::HandleFontMessage(hwnd, *s, msg, wParam, lParam, &result))
        return result;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace platform::kits::print

using namespace platform::kits::print;

IMPLEMENT_DYNAMIC(CNote, CWnd)

namespace {

template <typename F>
void OnNote(const CNote& note, F&& f)
{
    if (NoteState* s = NoteOf(note.GetSafeHwnd()))
        f(*s);
}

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
    if (m_sink)
        return m_sink;
    return dynamic_cast<CNoteEvents*>(GetParent());
}

void CNote::SetAction(long) {}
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
    OnNote(*this, [&](NoteState& s) { s.job.rowsPerPage = rows; });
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
    return FromNote(*this, NoteVariant{}, [](NoteState& s) { return NoteVariant(s.tmpl.printSetup); });
}
void CNote::SetPrintSetup(const NoteVariant& setup)
{
    OnNote(*this, [&](NoteState& s) {
        if (const auto* bytes = std::get_if<NoteBytes>(&setup))
            s.tmpl.printSetup = *bytes;
    });
}
void CNote::SetEntryCount(long copy, long entries)
{
    OnNote(*this, [&](NoteState& s) {
        if (copy < 1)
            return;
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
    OnNote(*this, [&](NoteState& s) {
        s.editor.SetSelectedProperty(QString::fromUtf16(name.GetString(), name.GetLength()), value);
    });
}
CString CNote::GetPrinterName() const
{
    return g_pdfHidden ? CString() : CString(u"PDF");
}
void CNote::SetOrientation(long orientation)
{
    OnNote(*this, [&](NoteState& s) { s.job.orientation = static_cast<std::int32_t>(orientation); });
}
long CNote::GetOrientation() const
{
    return FromNote(*this, 0L, [](NoteState& s) { return static_cast<long>(s.job.orientation); });
}
void CNote::SetSkipBlankRows(BOOL skip)
{
    OnNote(*this, [&](NoteState& s) { s.job.skipBlankRows = skip != FALSE; });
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
        return WriteNoteTemplate(QString::fromUtf16(path.GetString(), path.GetLength()), s.tmpl) ? TRUE : FALSE;
    });
}
BOOL CNote::SetMoneyPattern(const CString& pattern)
{
    return FromNote(*this, FALSE, [&](NoteState& s) {
        s.tmpl.moneyPattern = QString::fromUtf16(pattern.GetString(), pattern.GetLength());
        return TRUE;
    });
}
void CNote::ShowControlDialog(long) {}
short CNote::OpenTemplate(const CString& path)
{
    return FromNote(*this, NOTE_OPEN_FAILED, [&](NoteState& s) {
        NoteTemplate read;
        const QString file = QString::fromUtf16(path.GetString(), path.GetLength());
        if (!ReadNoteTemplate(file, read))
            return NOTE_OPEN_FAILED;
        s.tmpl = std::move(read);
        s.opened = true;
        s.path = file;
        s.editor.ClearHistory();
        return NOTE_OPENED;
    });
}
void CNote::ReleaseTemplate()
{
    OnNote(*this, [](NoteState& s) {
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
BOOL CNote::InsertPicture(const CString&)
{
    return FALSE;
}
