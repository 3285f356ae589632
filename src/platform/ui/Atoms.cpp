// The global atom table. Any thread may use it; one lock guards it.
#include <platform/LastError.h>
#include <platform/ui/Atoms.h>

#include <QString>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace {

// Keeps a process-wide table of names, each with a number and a use count. Parse first sorts an
// argument into an integer atom, which stands for itself and never enters the table, or a name,
// which Lookup finds or adds under its case-folded form. Two maps, by number and by folded name,
// must change together and only under the table's lock. Deleting lowers the count and drops both
// entries when it reaches zero.
constexpr std::size_t kMaxName = 255;
constexpr unsigned kFirst = MAXINTATOM;
constexpr unsigned kLast = 0xFFFF;

struct Entry {
    // Keeps its original casing for GlobalGetAtomNameW; folding it again gives the key to erase on
    // deletion.
    std::u16string name; // as first added
    unsigned count = 0;
};

struct AtomTable {
    std::mutex lock;
    std::map<ATOM, Entry> byAtom;
    std::map<std::u16string, ATOM> byKey; // case-folded names
    unsigned next = kFirst;
};

AtomTable& Table()
{
    // Never freed, so code running during exit can still use it.
    static AtomTable* table = new AtomTable;
    return *table;
}

std::u16string Folded(const std::u16string& name)
{
    const QString folded = QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size())).toCaseFolded();
    return std::u16string(reinterpret_cast<const char16_t*>(folded.utf16()), static_cast<std::size_t>(folded.size()));
}

// What a name argument stands for: an integer atom, a name, or nothing valid.
struct Parsed {
    // May be set even when valid is false, so valid has to be checked first.
    std::optional<ATOM> integer;
    std::u16string name;
    bool valid = false;
};

Parsed Parse(LPCWSTR name)
{
    Parsed p;
    const auto value = reinterpret_cast<UINT_PTR>(name);
    // A pointer value below 0x10000 carries a number, not an address, and must not be read as
    // text. Zero and values from MAXINTATOM up are refused.
    if (value < 0x10000) {
        p.valid = value != 0 && value < MAXINTATOM;
        p.integer = static_cast<ATOM>(value);
        return p;
    }
    p.name = name;
    if (p.name.empty() || p.name.size() > kMaxName)
        return p;
    // "#123" means integer atom 123, while "#" alone and "#12a" are ordinary names.
    if (p.name[0] == u'#' && p.name.size() > 1 &&
        std::all_of(p.name.begin() + 1, p.name.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; })) {
        unsigned long number = 0;
        // Stopping once the limit is reached keeps a long row of digits from overflowing; "#99999"
        // stops at 99999 and is refused.
        for (std::size_t i = 1; i < p.name.size() && number < MAXINTATOM; ++i)
            number = number * 10 + static_cast<unsigned long>(p.name[i] - u'0');
        p.valid = number != 0 && number < MAXINTATOM;
        p.integer = static_cast<ATOM>(number);
        return p;
    }
    p.valid = true;
    return p;
}

// A free number at or after next, wrapping round once; 0 when the table is full.
ATOM FreeAtom(AtomTable& t)
{
    for (unsigned tries = 0; tries <= kLast - kFirst; ++tries) {
        const unsigned candidate = t.next;
        // The search moves on after each number, so a deleted atom is not handed out again until
        // next has wrapped round.
        t.next = candidate == kLast ? kFirst : candidate + 1;
        if (!t.byAtom.count(static_cast<ATOM>(candidate)))
            return static_cast<ATOM>(candidate);
    }
    return 0;
}

ATOM Lookup(LPCWSTR name, bool add)
{
    const Parsed p = Parse(name);
    if (!p.valid) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (p.integer)
        return *p.integer;
    AtomTable& t = Table();
    std::lock_guard guard(t.lock);
    const std::u16string key = Folded(p.name);
    if (auto it = t.byKey.find(key); it != t.byKey.end()) {
        // Only adding counts as a use; each successful add needs its own delete.
        if (add)
            ++t.byAtom[it->second].count;
        return it->second;
    }
    if (!add) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    const ATOM atom = FreeAtom(t);
    if (atom == 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    t.byAtom[atom] = Entry{p.name, 1};
    t.byKey[key] = atom;
    return atom;
}

} // namespace

ATOM GlobalAddAtomW(LPCWSTR name)
{
    return Lookup(name, true);
}

ATOM GlobalFindAtomW(LPCWSTR name)
{
    return Lookup(name, false);
}

ATOM GlobalDeleteAtom(ATOM atom)
{
    // Integer atoms have no entry, so there is nothing to delete, and 0 reports success.
    if (atom < MAXINTATOM)
        return 0;
    AtomTable& t = Table();
    std::lock_guard guard(t.lock);
    const auto it = t.byAtom.find(atom);
    if (it == t.byAtom.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return atom;
    }
    if (--it->second.count == 0) {
        // The name is needed to find the key, so this erase must come before the entry itself
        // goes.
        t.byKey.erase(Folded(it->second.name));
        t.byAtom.erase(it);
    }
    return 0;
}

UINT GlobalGetAtomNameW(ATOM atom, LPWSTR buffer, int size)
{
    if (!buffer || size <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string name;
    if (atom == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (atom < MAXINTATOM) {
        const std::string digits = "#" + std::to_string(atom);
        name.assign(digits.begin(), digits.end());
    } else {
        AtomTable& t = Table();
        std::lock_guard guard(t.lock);
        const auto it = t.byAtom.find(atom);
        if (it == t.byAtom.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return 0;
        }
        name = it->second.name;
    }
    // One place is kept for the terminator: "Hello" with size 4 gives "Hel" and returns 3.
    const std::size_t n = std::min(name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, name.data(), n * sizeof(char16_t));
    buffer[n] = 0;
    return static_cast<UINT>(n);
}
