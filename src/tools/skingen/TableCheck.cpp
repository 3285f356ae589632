/*
 * Judges skin entries from their data alone, without drawing. Each entry's path is checked for
 * form first; one that fails gets that single fault and is skipped, since the later checks need a
 * usable name. The others are compared with the names and folders gathered from earlier entries,
 * then their size, edge and corners are held against their kind. The helpers answer with an empty
 * string when they find nothing, and the walk puts the path before each text.
 */
#include "TableCheck.h"

#include <map>
#include <set>

namespace skingen {
namespace {

// Names are UTF-8; only ASCII letters have case here, so folding bytes below 0x80 is enough.
std::string folded(const std::string& text)
{
    std::string result = text;
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

bool endsWith(const std::string& text, const char* suffix)
{
    const std::string tail(suffix);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool isOpaqueKind(Kind kind)
{
    return kind == Kind::Picture || kind == Kind::Fill || kind == Kind::Line || kind == Kind::Column ||
           kind == Kind::QrCode || kind == Kind::ScrollSheet;
}

std::string pathFault(const std::string& path)
{
    // Must come first: front() and back() below are undefined on an empty string.
    if (path.empty())
        return "empty name";
    if (path.front() == '/' || path.back() == '/' || path.find('\\') != std::string::npos ||
        path.find("//") != std::string::npos)
        return "name must be a relative path with '/' between folders";
    // Catches ".." alone, at the start and in the middle, while "a..b/x.bmp" passes. A closing
    // "/.." gets through here but is refused below for want of an extension.
    if (path == ".." || path.rfind("../", 0) == 0 || path.find("/../") != std::string::npos)
        return "name leaves the skin folder";
    const std::string lower = folded(path);
    if (!endsWith(lower, ".bmp") && !endsWith(lower, ".png") && !endsWith(lower, ".jpg") && !endsWith(lower, ".gif"))
        return "unknown picture format";
    return {};
}

std::string shapeFault(const SkinEntry& e, bool animation)
{
    if (e.width <= 0 || e.height <= 0 || e.width > 4096 || e.height > 4096)
        return "size out of range";
    // parts is tested before the division, so an entry that leaves n at 0 is refused instead of
    // dividing by zero.
    auto cutsInto = [](int length, int parts) { return parts >= 1 && length % parts == 0; };
    switch (e.kind) {
    case Kind::CheckStrip:
        return e.n >= 1 && e.n <= 5 && cutsInto(e.width, e.n) ? "" : "check strip needs 1 to 5 equal cells";
    case Kind::RadioStrip:
        return e.n >= 1 && e.n <= 4 && cutsInto(e.width, e.n) ? "" : "radio strip needs 1 to 4 equal cells";
    case Kind::DotStrip:
        return cutsInto(e.width, e.n) && e.height % 2 == 0 ? "" : "dot strip needs equal columns and two rows";
    case Kind::DigitSheet:
        return cutsInto(e.width, 10) && cutsInto(e.height, e.n) ? "" : "digit sheet needs ten columns and n rows";
    case Kind::Spinner:
        // Animation frames each take the full width, so the width need not divide by n.
        if (animation)
            return e.n >= 2 ? "" : "animation needs at least two frames";
        return cutsInto(e.width, e.n) ? "" : "spinner strip needs equal frames";
    case Kind::Digit:
        return e.label && *e.label ? "" : "digit needs its label";
    case Kind::IconStrip:
        // With n = 4, a 64 x 16 strip passes, as 64 / 4 = 16. The last glyph drawn is glyph + n -
        // 1, so the bound must stay the last enumerator of Glyph.
        return e.n >= 1 && cutsInto(e.width, e.n) && e.width / e.n == e.height &&
                       static_cast<int>(e.glyph) + e.n - 1 <= static_cast<int>(Glyph::ArrowFoot)
                   ? ""
                   : "icon strip needs n square cells and n glyphs from its own";
    case Kind::Frame:
        return e.n >= 0 && e.n < e.height ? "" : "title band taller than the frame";
    default:
        return {};
    }
}

} // namespace

std::vector<std::string> findTableFaults(std::span<const SkinEntry> table)
{
    std::vector<std::string> faults;
    std::set<std::string> names;
    std::map<std::string, std::string> folders; // folded folder -> first spelling
    for (const SkinEntry& e : table) {
        const std::string path = e.path ? e.path : "";
        auto fault = [&](const std::string& what) { faults.push_back((path.empty() ? "?" : path) + ": " + what); };

        if (const std::string bad = pathFault(path); !bad.empty()) {
            fault(bad);
            continue;
        }
        const std::string lower = folded(path);
        if (!names.insert(lower).second)
            fault("named twice (names are compared without case)");
        // Visits each parent folder: "a/b/c.png" gives "a", then "a/b".
        for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
            const std::string folder = path.substr(0, slash);
            // emplace keeps an existing entry, so later spellings are measured against the first:
            // "Icons" followed by "icons" is a fault.
            const auto [at, added] = folders.emplace(folded(folder), folder);
            if (!added && at->second != folder)
                fault("folder spelt '" + folder + "' here but '" + at->second + "' before");
        }
        // The file extension, not the kind, decides whether a spinner counts as an animation.
        if (const std::string bad = shapeFault(e, endsWith(lower, ".gif")); !bad.empty())
            fault(bad);
        if ((e.kind == Kind::FramePiece) != (e.edge != Edge::NoEdge))
            fault("a frame piece, and only a frame piece, names its edge");
        if (e.corners != NoCorner && (isOpaqueKind(e.kind) || endsWith(lower, ".jpg") || endsWith(lower, ".gif")))
            fault("key corners asked of a picture that stays opaque");
        if ((e.corners & ~AllCorners) != 0)
            fault("unknown corner bits");
    }
    return faults;
}

} // namespace skingen
