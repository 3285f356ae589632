/*
 * Keeps INI text as a list of lines, each with its own line end, so that an edit touches only the
 * lines it concerns and Text gives back the rest unchanged. Nothing is indexed: queries and edits
 * start with Find, which scans for a header and returns the range up to the next one, and AsEntry
 * then reads the lines in between. New lines go in through Insert, which supplies line ends in the
 * document's style. Ranges are line indexes, so they are outdated once lines are added or removed.
 */
#include "IniDocument.h"

#include <platform/CString.h>

namespace platform::detail {

namespace {

// "\n" is missing because lines are already split at it; "\r" is included so that a stray one does
// not become part of a name or value.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f'; }

bool AsHeader(std::u16string_view line, std::u16string_view& name)
{
    line = TrimIni(line);
    if (line.empty() || line.front() != u'[')
        return false;
    line.remove_prefix(1);
    // Without a closing bracket the rest of the line is the name, so "[abc" names abc; text after
    // the bracket is ignored.
    name = TrimIni(line.substr(0, line.find(u']')));
    return true;
}

// Splits at the first equals sign, so "a = b=c" has the key "a" and the value "b=c". Both are
// views into the given line and last only as long as it does.
bool AsEntry(std::u16string_view line, std::u16string_view& key, std::u16string_view& value)
{
    line = TrimIni(line);
    const std::size_t equals = line.find(u'=');
    if (line.empty() || line.front() == u';' || line.front() == u'[' || equals == std::u16string_view::npos)
        return false;
    key = TrimIni(line.substr(0, equals));
    value = TrimIni(line.substr(equals + 1));
    return true;
}

} // namespace

// Returns a view into the same characters, not a copy, so the underlying text has to outlive the
// result.
std::u16string_view TrimIni(std::u16string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool SameIniName(std::u16string_view a, std::u16string_view b)
{
    return CString(a).CompareNoCase(CString(b).GetString()) == 0;
}

IniDocument::IniDocument(std::u16string_view text)
{
    bool eolSeen = false;
    while (!text.empty()) {
        // Text after the last newline becomes a line with an empty eol. "a\r\nb" gives "a" with
        // "\r\n" and "b" with none, while text ending in a newline adds no empty line.
        const std::size_t newline = text.find(u'\n');
        Line line;
        if (newline == std::u16string_view::npos) {
            line.text = text;
            text = {};
        } else {
            // newline > 0 guards the look at the character before it when the text starts with a
            // newline.
            const bool crlf = newline > 0 && text[newline - 1] == u'\r';
            line.text = text.substr(0, crlf ? newline - 1 : newline);
            line.eol = crlf ? u"\r\n" : u"\n";
            text.remove_prefix(newline + 1);
            // The first line end found sets the style for lines added later; existing lines keep
            // their own, even in a mixed file.
            if (!eolSeen)
                m_eol = line.eol;
            eolSeen = true;
        }
        m_lines.push_back(std::move(line));
    }
}

// Joins each line with its stored end, so an unedited document comes out exactly as it went in.
std::u16string IniDocument::Text() const
{
    std::u16string text;
    for (const Line& line : m_lines)
        text += line.text + line.eol;
    return text;
}

std::vector<std::u16string> IniDocument::SectionNames() const
{
    std::vector<std::u16string> names;
    for (const Line& line : m_lines) {
        std::u16string_view name;
        if (!AsHeader(line.text, name))
            continue;
        bool known = false;
        // Names that differ only in case count as one section, listed at its first place and in
        // its first spelling.
        for (const std::u16string& seen : names)
            known = known || SameIniName(seen, name);
        if (!known)
            names.emplace_back(name);
    }
    return names;
}

// Only the first section of that name is found; a repeated one further down is not seen by the
// callers. The range starts at the header and stops before end, the next header or the end of the
// document.
std::optional<IniDocument::Range> IniDocument::Find(std::u16string_view section) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        std::u16string_view name;
        if (!AsHeader(m_lines[i].text, name) || !SameIniName(name, section))
            continue;
        std::size_t end = i + 1;
        while (end < m_lines.size() && !AsHeader(m_lines[end].text, name))
            ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

bool IniDocument::HasSection(std::u16string_view section) const { return Find(section).has_value(); }

std::vector<IniEntry> IniDocument::Entries(std::u16string_view section) const
{
    std::vector<IniEntry> entries;
    if (const auto range = Find(section)) {
        for (std::size_t i = range->header + 1; i < range->end; ++i) {
            std::u16string_view key, value;
            if (AsEntry(m_lines[i].text, key, value))
                entries.emplace_back(key, value);
        }
    }
    return entries;
}

// If a key occurs more than once, the first occurrence wins, as it does in Set.
std::optional<std::u16string> IniDocument::Value(std::u16string_view section, std::u16string_view key) const
{
    for (const IniEntry& entry : Entries(section))
        if (SameIniName(entry.first, key))
            return entry.second;
    return std::nullopt;
}

// Comments count as content and blank lines do not. A section without content yields its header,
// so the line after the result is always a place to insert.
std::size_t IniDocument::LastContentLine(const Range& range) const
{
    std::size_t last = range.header;
    for (std::size_t i = range.header + 1; i < range.end; ++i)
        if (!TrimIni(m_lines[i].text).empty())
            last = i;
    return last;
}

void IniDocument::Insert(std::size_t at, std::u16string text)
{
    // Without this, text inserted after an unterminated last line would run on in that same line.
    if (at > 0 && m_lines[at - 1].eol.empty())
        m_lines[at - 1].eol = m_eol;  // the file's last line had no line end
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), m_eol});
}

void IniDocument::Append(std::u16string text) { Insert(m_lines.size(), std::move(text)); }

// Returns whether the document changed, so a caller can tell when there is nothing new to save.
bool IniDocument::Set(std::u16string_view section, std::u16string_view key, std::u16string_view value)
{
    const auto range = Find(section);
    if (!range) {
        Append(u"[" + std::u16string(section) + u"]");
        Append(std::u16string(key) + u"=" + std::u16string(value));
        return true;
    }
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        std::u16string_view oldKey, oldValue;
        if (!AsEntry(m_lines[i].text, oldKey, oldValue) || !SameIniName(oldKey, key))
            continue;
        // oldValue is trimmed, so spaces around the stored value do not count as a difference and
        // the line keeps its layout.
        if (oldValue == value)
            return false;
        // The key keeps its old spelling and the line its line end, but indentation and spaces
        // around the equals sign go. The new text is complete before the assignment overwrites
        // what oldKey points into.
        m_lines[i].text = std::u16string(oldKey) + u"=" + std::u16string(value);
        return true;
    }
    // The new key goes before the blank lines that close the section. With "[a]", "x=1", a blank
    // and "[b]", it lands at index 2, directly after "x=1".
    Insert(LastContentLine(*range) + 1, std::u16string(key) + u"=" + std::u16string(value));
    return true;
}

bool IniDocument::RemoveKey(std::u16string_view section, std::u16string_view key)
{
    const auto range = Find(section);
    if (!range)
        return false;
    bool changed = false;
    // Runs from the last line back to the one after the header, so an erase moves only lines
    // already visited. All duplicates of the key in this section are removed.
    for (std::size_t i = range->end; i-- > range->header + 1;) {
        std::u16string_view oldKey, oldValue;
        if (AsEntry(m_lines[i].text, oldKey, oldValue) && SameIniName(oldKey, key)) {
            m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
        }
    }
    return changed;
}

bool IniDocument::RemoveSection(std::u16string_view section)
{
    bool changed = false;
    // Find has to run again after each erase because the indexes have shifted. The loop ends when
    // no section of that name is left, so repeated sections go too.
    while (const auto range = Find(section)) {
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(range->header),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(range->end));
        changed = true;
    }
    return changed;
}

bool IniDocument::ReplaceSection(std::u16string_view section, const std::vector<std::u16string>& lines)
{
    auto range = Find(section);
    if (!range) {
        Append(u"[" + std::u16string(section) + u"]");
        // Append returns no position, so the new header is looked up to get its range.
        range = Find(section);
    }
    // The blank lines that part this section from the next one stay.
    const std::size_t last = LastContentLine(*range);
    // The header stays and everything up to the last content line goes; for a section without
    // content the erased range is empty.
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(range->header + 1),
                  m_lines.begin() + static_cast<std::ptrdiff_t>(last + 1));
    // Each line goes one place further down than the one before, which keeps the given order. They
    // are stored as they are, without a check that they form entries.
    for (std::size_t i = 0; i < lines.size(); ++i)
        Insert(range->header + 1 + i, lines[i]);
    return true;
}

} // namespace platform::detail
