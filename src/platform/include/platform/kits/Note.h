// The print-template control: a child window class (NOTE_CLASSNAME) that opens,
// edits, lays out, previews and prints templates of our own format, and its
// wrapper CNote. A host dialog places it by its template and attaches the
// wrapper (DDX_Control). While it lays out a page it asks the host for the text
// of each field; events go synchronously to the host's CNoteEvents (the sink set
// on the wrapper, else the parent window's object when it is one).
#pragma once

#include <platform/CString.h>
#include <platform/mfc/Wnd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

inline constexpr const char16_t* NOTE_CLASSNAME = u"NoteTemplateCtrl";

// The values the control's variant arguments carry.
using NoteBytes = std::vector<std::uint8_t>;
using NoteVariant = std::variant<std::monostate, std::int8_t, std::int16_t, std::int32_t, bool, double, CString,
                                 NoteBytes>;

// One row of the field list: how templates cite a field, whether it belongs to
// the detail rows and whether it is an amount.
struct NoteField {
    CString citationName;
    std::int32_t inEntry = 0;
    bool isMoney = false;
};

// Actions (SetAction).
inline constexpr long NOTE_ACTION_PRINTER_SETUP = 1;
inline constexpr long NOTE_ACTION_PRINT = 3;
inline constexpr long NOTE_ACTION_PREVIEW = 4;
inline constexpr long NOTE_ACTION_PAGE_SETUP = 5;
// Drawing tools (SetDrawTool): they act on the next drag.
inline constexpr long NOTE_TOOL_LINE = 1;
inline constexpr long NOTE_TOOL_RECTANGLE = 2;
inline constexpr long NOTE_TOOL_TEXT = 3;
// Object types (the "Type" property).
inline constexpr std::int32_t NOTE_TYPE_LINE = 1;
inline constexpr std::int32_t NOTE_TYPE_RECTANGLE = 2;
inline constexpr std::int32_t NOTE_TYPE_TABLE = 3;
inline constexpr std::int32_t NOTE_TYPE_FIXED_TEXT = 4;
inline constexpr std::int32_t NOTE_TYPE_PICTURE = 5;
inline constexpr std::int32_t NOTE_TYPE_ACTIVE_TEXT = 8;
// OpenTemplate's answers: 0 not opened (missing, damaged or not our format), 2 opened.
inline constexpr short NOTE_OPEN_FAILED = 0;
inline constexpr short NOTE_OPENED = 2;
// ShowControlDialog.
inline constexpr long NOTE_DIALOG_HEADER_FOOTER = 0;
inline constexpr long NOTE_DIALOG_OBJECT_PROPERTIES = 1;
inline constexpr long NOTE_DIALOG_PREPRINTED_FORM = 2;
// Orientation.
inline constexpr long NOTE_PORTRAIT = 1;
inline constexpr long NOTE_LANDSCAPE = 2;
// The kit's own printer (GetPrinterName), which writes PDF files.
inline constexpr const char16_t* NOTE_PDF_PRINTER = u"PDF";

// What the host hears; every call comes while the control works, on its thread.
class CNoteEvents {
public:
    virtual ~CNoteEvents() = default;
    // The text of a field met while laying out: row -1 for header and footer
    // fields, 1... for detail rows. Leaving answer alone prints what the control has.
    virtual void OnNoteFieldValue(const CString& field, long reserved, long row, CString& answer, long& reserved2)
    {
        (void)field, (void)reserved, (void)row, (void)answer, (void)reserved2;
    }
    // The selection changed: a = objects selected; d, e, f = selected texts,
    // lines and rectangles, other objects (b, c: 0).
    virtual void OnNoteSelection(short a, short b, short c, short d, short e, short f)
    {
        (void)a, (void)b, (void)c, (void)d, (void)e, (void)f;
    }
    // Named events: "PrePrint" before each job, "EndPrint" after it, "PrintInitError"
    // (v = 1: the content exceeds the printable area), "UndoRedoChange" (v = undo steps).
    virtual void OnNoteEvent(const CString& name, const NoteVariant& v, const NoteVariant& w, NoteVariant& answer)
    {
        (void)name, (void)v, (void)w, (void)answer;
    }
};

class CNote : public CWnd {
    DECLARE_DYNAMIC(CNote)
  public:
    CNote() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Null: the parent window's object when it is a CNoteEvents.
    void SetEventSink(CNoteEvents* sink) { m_sink = sink; }
    CNoteEvents* EventSink() const;

    // ---- Properties ----
    void SetAction(long action);                       // runs it: NOTE_ACTION_*
    void SetFieldList(const std::vector<NoteField>& fields);
    std::vector<NoteField> GetFieldList() const;
    void SetDrawTool(long tool);                       // NOTE_TOOL_*
    long GetDrawTool() const;                          // 0 after the drag it served
    void SetCopies(long copies);                       // 0 or less prints one
    long GetCopies() const;
    void SetRowsPerPage(short rows);                   // 0: what the detail area holds
    short GetRowsPerPage() const;
    void SetOriginX(short mm);
    short GetOriginX() const;
    void SetOriginY(short mm);
    short GetOriginY() const;
    NoteVariant GetPrintSetup() const;                 // NoteBytes
    void SetPrintSetup(const NoteVariant& setup);      // a foreign blob is ignored
    void SetEntryCount(long copy, long entries);       // copy 1...
    long GetEntryCount(long copy) const;
    void SetSelectedProperty(const CString& name, const NoteVariant& value); // "LineColor", "PrintVisible", "TextColor"
    CString GetPrinterName() const;                    // empty: no printer
    void SetOrientation(long orientation);             // NOTE_PORTRAIT / NOTE_LANDSCAPE
    long GetOrientation() const;
    void SetSkipBlankRows(BOOL skip);
    BOOL GetSkipBlankRows() const;

    // ---- Methods ----
    void AlignSelected(long how);                      // 1 left, 2 right, 3 top, 4 bottom, to the first selected
    void SameSizeSelected(long how);                   // 1 height, 2 width, 3 both
    BOOL SaveTemplate(const CString& path);
    BOOL SetMoneyPattern(const CString& pattern);      // "##,##0.00"
    void ShowControlDialog(long which);                // NOTE_DIALOG_*
    short OpenTemplate(const CString& path);           // NOTE_OPENED or NOTE_OPEN_FAILED
    void ReleaseTemplate();
    void SelectByProperty(const CString& name, const NoteVariant& value); // "Type", "Layer"
    BOOL InsertPicture(const CString& path);           // *.bmp, *.ico, embedded

  private:
    CNoteEvents* m_sink = nullptr;
};

class QDialog;

namespace platform::kits::print {

// Kit switches for tests and tools.
// The kit's own PDF printer is always offered; tests may hide it to see "no printer".
void SetPdfPrinterHidden(bool hidden);
// Instead of showing one of Qt's dialogs (printer set-up, page set-up, preview,
// the PDF file question), the kit calls the hook with the dialog; it answers
// QDialog::Accepted or Rejected. An empty hook shows them.
void SetDialogHook(std::function<int(QDialog*)> hook);
// Prints to the PDF printer go to this file without asking; empty: the file
// question (a QFileDialog, through the dialog hook when set) asks each time.
void SetPdfOutputPath(const CString& path);

// Whether the bytes are a whole template of our format, as the control's open
// would read it; nothing of them is run or kept.
bool IsNoteTemplateText(const std::string& bytes);

// The text a host keeps a printer set-up (property 18) in: each byte in decimal, joined by "|".
CString FormatNoteBytes(const NoteBytes& bytes);

} // namespace platform::kits::print
