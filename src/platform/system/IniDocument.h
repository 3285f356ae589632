// The lines of an INI file, read and edited with Windows' profile rules while
// every line that is not touched stays as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::detail {

using IniEntry = std::pair<std::u16string, std::u16string>;

class IniDocument {
public:
    explicit IniDocument(std::u16string_view text = {});
    std::u16string Text() const;

    // Names of sections in file order, each once (in its first spelling).
    std::vector<std::u16string> SectionNames() const;
    bool HasSection(std::u16string_view section) const;
    // Trimmed keys and values of the section's "key=value" lines; a section
    // written twice is read where it first stands.
    std::vector<IniEntry> Entries(std::u16string_view section) const;
    std::optional<std::u16string> Value(std::u16string_view section, std::u16string_view key) const;

    // Each answers whether the document changed.
    bool Set(std::u16string_view section, std::u16string_view key, std::u16string_view value);
    bool RemoveKey(std::u16string_view section, std::u16string_view key);
    bool RemoveSection(std::u16string_view section);
    bool ReplaceSection(std::u16string_view section, const std::vector<std::u16string>& lines);

private:
    struct Line {
        std::u16string text;
        std::u16string eol;
    };
    struct Range {
        std::size_t header;
        std::size_t end;  // one past the section's last line
    };
    std::optional<Range> Find(std::u16string_view section) const;
    std::size_t LastContentLine(const Range& range) const;
    void Insert(std::size_t at, std::u16string text);
    void Append(std::u16string text);

    std::vector<Line> m_lines;
    std::u16string m_eol = u"\r\n";
};

std::u16string_view TrimIni(std::u16string_view text);
bool SameIniName(std::u16string_view a, std::u16string_view b);

} // namespace platform::detail
