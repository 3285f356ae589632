// The handle table and the window classes.
#include "WindowRecord.h"

#include <QChar>

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace platform::ui {
namespace {

// The map from handle number to record, the z-order of the top-level windows and the next free
// number. Only the map is shared with other threads; topLevels and next are used without the lock
// and so belong to the GUI thread alone.
struct Table {
    // Changed on the GUI thread only, under the lock, so other threads may ask
    // whether a handle lives (IsLiveHandle) while the GUI thread reads freely.
    std::mutex lock;
    std::unordered_map<std::uintptr_t, RecordPtr> records;
    std::vector<HWND> topLevels;  // z-order, top first
    // Only ever grows, by 4 for each window: 0x10010, then 0x10014, then 0x10018.
    std::uintptr_t next = 0x10010;
};

Table& Windows()
{
    // Allocated once and never deleted, so the table can still be used while static objects are
    // destroyed at exit.
    static Table* table = new Table;
    return *table;
}

std::uintptr_t Key(HWND hwnd) { return reinterpret_cast<std::uintptr_t>(hwnd); }

struct ClassTable {
    std::vector<std::unique_ptr<WindowClass>> classes;
};

ClassTable& Classes()
{
    static ClassTable* table = new ClassTable;
    return *table;
}

// Folds a single UTF-16 unit, so the halves of a surrogate pair are compared as they are.
char16_t Folded(char16_t c) { return static_cast<char16_t>(QChar::toCaseFolded(static_cast<char32_t>(c))); }

} // namespace

HWND AddRecord(RecordPtr record)
{
    Table& t = Windows();
    const auto key = t.next;
    t.next += 4;
    HWND hwnd = reinterpret_cast<HWND>(key);
    record->handle = hwnd;
    // The style must be set before the record is added, since it decides whether the window joins
    // the top-level list. A new window starts on top.
    if (!record->IsChild())
        t.topLevels.insert(t.topLevels.begin(), hwnd);
    // The lock covers just the map. The record is moved away on the next line, so everything that
    // needs it comes before.
    std::lock_guard guard(t.lock);
    t.records.emplace(key, std::move(record));
    return hwnd;
}

void RemoveRecord(HWND hwnd)
{
    Table& t = Windows();
    {
        std::lock_guard guard(t.lock);
        t.records.erase(Key(hwnd));
    }
    // Does nothing for a child window, which was never in this list.
    t.topLevels.erase(std::remove(t.topLevels.begin(), t.topLevels.end(), hwnd), t.topLevels.end());
}

// Reads without the lock, which holds only on the GUI thread, where all changes are made. Use this
// form when messages may destroy the window while the record is still needed.
RecordPtr FindRecord(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    Table& t = Windows();
    auto it = t.records.find(Key(hwnd));
    return it == t.records.end() ? nullptr : it->second;
}

// The pointer is good only until the record can be removed. After sending a message, look the
// handle up again, as ShowWindow and EnableWindow do.
WindowRecord* Record(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    Table& t = Windows();
    auto it = t.records.find(Key(hwnd));
    return it == t.records.end() ? nullptr : it->second.get();
}

// A null handle needs no test of its own: its key is 0, and numbering starts at 0x10010.
bool IsLiveHandle(HWND hwnd)
{
    Table& t = Windows();
    std::lock_guard guard(t.lock);
    return t.records.count(Key(hwnd)) != 0;
}

// Returns a copy, so a caller can walk it while windows come, go or change their order.
std::vector<HWND> TopLevelWindows() { return Windows().topLevels; }

void MoveTopLevel(HWND hwnd, bool toTop)
{
    auto& list = Windows().topLevels;
    auto it = std::find(list.begin(), list.end(), hwnd);
    if (it == list.end())
        return;
    list.erase(it);
    if (toTop)
        list.insert(list.begin(), hwnd);
    else
        list.push_back(hwnd);
}

// Folding works unit by unit and never changes the length, so differing sizes settle it at once.
// "BUTTON" equals "Button".
bool SameText(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Folded(a[i]) != Folded(b[i]))
            return false;
    return true;
}

const WindowClass* FindClass(const char16_t* name)
{
    if (!name)
        return nullptr;
    RegisterBuiltInClasses();
    const std::u16string_view wanted(name);
    // Unregistered classes stay in the list and must be skipped here.
    for (const auto& cls : Classes().classes)
        if (cls->registered && SameText(cls->name, wanted))
            return cls.get();
    return nullptr;
}

// Gives null when the name is taken by a registered class. Records hold plain pointers to classes,
// so each class has its own allocation, and growing the vector does not move it.
const WindowClass* AddClass(WindowClass cls)
{
    for (const auto& known : Classes().classes) {
        if (!SameText(known->name, cls.name))
            continue;
        if (known->registered)
            return nullptr;
        // Registered again: the old entry is reused, as no window of it lives.
        *known = std::move(cls);
        known->registered = true;
        return known.get();
    }
    Classes().classes.push_back(std::make_unique<WindowClass>(std::move(cls)));
    return Classes().classes.back().get();
}

DWORD RemoveClass(const char16_t* name)
{
    WindowClass* cls = const_cast<WindowClass*>(FindClass(name));
    if (!cls || cls->builtIn)
        return ERROR_CLASS_DOES_NOT_EXIST;
    // A destroyed window's record may still be in the table; it does not hold the class back.
    for (const auto& [key, record] : Windows().records)
        if (record->cls == cls && !record->destroyed)
            return ERROR_CLASS_HAS_WINDOWS;
    // The entry is marked, not erased, because records may still point to it. AddClass takes it up
    // again when the name comes back.
    cls->registered = false;
    return 0;
}

bool IsClass(HWND hwnd, std::u16string_view name)
{
    const WindowRecord* r = Record(hwnd);
    return r && r->cls && SameText(r->cls->name, name);
}

void RegisterBuiltInClasses()
{
    static bool done = false;
    if (done)
        return;
    // Set before the loop, so a nested call on the way would return and not start over.
    done = true;
    struct BuiltIn {
        const char16_t* name;
        UINT style;
        WNDPROC proc;
        int extra;
    };
    const BuiltIn builtIns[] = {
        {u"#32770", CS_DBLCLKS | CS_SAVEBITS, DialogProc, DLGWINDOWEXTRA},
        {u"Button", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_PARENTDC, ButtonProc, 0},
        {u"Static", CS_DBLCLKS | CS_PARENTDC, StaticProc, 0},
        {u"Edit", CS_DBLCLKS | CS_PARENTDC, EditProc, 0},
        {u"ComboBox", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_PARENTDC, ComboProc, 0},
        {u"ComboLBox", CS_DBLCLKS | CS_SAVEBITS, ListProc, 0},
        {u"ListBox", CS_DBLCLKS | CS_PARENTDC, ListProc, 0},
        {u"ScrollBar", CS_DBLCLKS | CS_PARENTDC, ScrollBarProc, 0},
        {u"SysListView32", CS_DBLCLKS, ListViewProc, 0},
        {u"SysHeader32", CS_DBLCLKS, HeaderProc, 0},
        {u"SysTreeView32", CS_DBLCLKS, TreeViewProc, 0},
        {u"#32768", CS_DBLCLKS | CS_SAVEBITS, MenuWindowProc, 0},
        {u"SysDateTimePick32", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_PARENTDC, DateTimePickerProc, 0},
        {u"msctls_progress32", CS_HREDRAW | CS_VREDRAW, ProgressBarProc, 0},
        {u"fpUSpread70", CS_DBLCLKS, kits::grid::GridProc, 0},
        {u"NoteTemplateCtrl", CS_DBLCLKS, kits::print::NoteProc, 0},
        {u"MSChart20", CS_DBLCLKS, kits::chart::ChartProc, 0},
        {u"tooltips_class32", CS_SAVEBITS, kits::tooltip::ToolTipProc, 0},
    };
    for (const BuiltIn& b : builtIns) {
        WindowClass cls;
        cls.cursor = LoadCursorW(nullptr, SameText(b.name, u"Edit") ? IDC_IBEAM : IDC_ARROW);
        cls.name = b.name;
        cls.style = b.style;
        cls.proc = b.proc;
        cls.wndExtra = b.extra;
        // Makes RemoveClass refuse the class as if it did not exist.
        cls.builtIn = true;
        AddClass(std::move(cls));
    }
}

} // namespace platform::ui
