#include "XlsxXml.h"

#include <charconv>
#include <cstring>

namespace platform::kits::workbook {

namespace {

constexpr int kMaxRow = 1048576;
constexpr int kMaxColumn = 16384;
// Far deeper than any sheet goes; bounds what a hostile part can make the scan hold.
constexpr std::size_t kMaxDepth = 64;

// "B12" into column 2, row 12; a reference without its row keeps row as it is.
bool ParseReference(std::string_view ref, int& row, int& col)
{
    std::size_t i = 0;
    int c = 0;
    for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && i < 4; ++i)
        c = c * 26 + (ref[i] - 'A' + 1);
    if (i == 0 || i > 3 || c > kMaxColumn)
        return false;
    const std::size_t digitsStart = i;
    int r = 0;
    for (; i < ref.size() && ref[i] >= '0' && ref[i] <= '9'; ++i) {
        r = r * 10 + (ref[i] - '0');
        if (r > kMaxRow)
            return false;
    }
    const bool hasRow = i > digitsStart;
    if (i != ref.size() || (hasRow && r < 1))
        return false;
    col = c;
    if (hasRow)
        row = r;
    return true;
}

bool ParseInt(std::string_view text, int& value)
{
    const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && at == text.data() + text.size();
}

bool ParseDouble(std::string_view text, double& value)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && at == text.data() + text.size();
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Local(std::string_view name)
{
    const auto colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

void AppendCodePoint(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Text with XML's five named and its numeric references decoded; false on any other reference.
bool AppendDecoded(std::string& out, std::string_view text)
{
    for (;;) {
        const auto amp = text.find('&');
        if (amp == std::string_view::npos) {
            out.append(text);
            return true;
        }
        out.append(text.substr(0, amp));
        const auto semi = text.find(';', amp);
        if (semi == std::string_view::npos || semi - amp > 10)
            return false;
        const std::string_view name = text.substr(amp + 1, semi - amp - 1);
        if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "amp")
            out += '&';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            std::uint32_t code = 0;
            const auto [at, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            if (error != std::errc() || at != digits.data() + digits.size() || code == 0 || code > 0x10FFFF ||
                (code >= 0xD800 && code <= 0xDFFF))
                return false;
            AppendCodePoint(out, code);
        } else {
            return false;
        }
        text.remove_prefix(semi + 1);
    }
}

// One pass over the sheet part: checks that its elements nest and keeps the
// cells of <sheetData>.
class SheetScan {
  public:
    SheetScan(std::string_view part, const std::vector<std::u16string>& sharedStrings,
              const std::vector<char>& dateStyles, bool date1904, SheetFill& fill)
        : m_part(part), m_strings(sharedStrings), m_dateStyles(dateStyles), m_date1904(date1904), m_fill(fill)
    {
        m_open.reserve(16);
        m_attributes.reserve(8);
    }

    ReadResult Run()
    {
        std::size_t at = 0;
        if (m_part.substr(0, 3) == "\xEF\xBB\xBF")
            at = 3;
        while (at < m_part.size()) {
            const auto lt = m_part.find('<', at);
            if (lt == std::string_view::npos) {
                if (!Text(m_part.substr(at)))
                    return m_result;
                break;
            }
            if (lt > at && !Text(m_part.substr(at, lt - at)))
                return m_result;
            at = Markup(lt);
            if (at == std::string_view::npos)
                return m_result;
        }
        return m_rootSeen && m_open.empty() ? ReadResult::Ok : ReadResult::Damaged;
    }

  private:
    std::size_t Fail(ReadResult result = ReadResult::Damaged)
    {
        m_result = result;
        return std::string_view::npos;
    }

    bool Text(std::string_view text)
    {
        if (m_capture && !AppendDecoded(*m_capture, text)) {
            m_result = ReadResult::Damaged;
            return false;
        }
        return true;
    }

    // The markup at lt; answers where the scan goes on, npos on failure.
    std::size_t Markup(std::size_t lt)
    {
        const std::string_view rest = m_part.substr(lt);
        if (rest.substr(0, 4) == "<!--") {
            const auto end = m_part.find("-->", lt + 4);
            return end == std::string_view::npos ? Fail() : end + 3;
        }
        if (rest.substr(0, 9) == "<![CDATA[") {
            const auto end = m_part.find("]]>", lt + 9);
            if (end == std::string_view::npos || m_open.empty())
                return Fail();
            if (m_capture)
                m_capture->append(m_part.substr(lt + 9, end - lt - 9));
            return end + 3;
        }
        if (rest.substr(0, 2) == "<?") {
            const auto end = m_part.find("?>", lt + 2);
            return end == std::string_view::npos ? Fail() : end + 2;
        }
        if (rest.substr(0, 2) == "<!")
            return Fail(); // a document type, refused
        if (rest.substr(0, 2) == "</")
            return EndTag(lt + 2);
        return StartTag(lt + 1);
    }

    std::size_t NameEnd(std::size_t at) const
    {
        while (at < m_part.size() && !IsSpace(m_part[at]) && m_part[at] != '>' && m_part[at] != '/' &&
               m_part[at] != '=' && m_part[at] != '<')
            ++at;
        return at;
    }

    std::size_t SkipSpace(std::size_t at) const
    {
        while (at < m_part.size() && IsSpace(m_part[at]))
            ++at;
        return at;
    }

    std::size_t EndTag(std::size_t at)
    {
        const std::size_t nameEnd = NameEnd(at);
        const std::string_view name = m_part.substr(at, nameEnd - at);
        at = SkipSpace(nameEnd);
        if (at >= m_part.size() || m_part[at] != '>' || m_open.empty() || m_open.back() != name)
            return Fail();
        m_open.pop_back();
        if (!Closed())
            return std::string_view::npos;
        return at + 1;
    }

    std::size_t StartTag(std::size_t at)
    {
        const std::size_t nameEnd = NameEnd(at);
        if (nameEnd == at || (m_rootSeen && m_open.empty()) || m_open.size() >= kMaxDepth)
            return Fail();
        const std::string_view name = m_part.substr(at, nameEnd - at);
        m_attributes.clear();
        at = nameEnd;
        bool empty = false;
        for (;;) {
            at = SkipSpace(at);
            if (at >= m_part.size())
                return Fail();
            if (m_part[at] == '>') {
                ++at;
                break;
            }
            if (m_part[at] == '/') {
                if (at + 1 >= m_part.size() || m_part[at + 1] != '>')
                    return Fail();
                at += 2;
                empty = true;
                break;
            }
            const std::size_t attributeEnd = NameEnd(at);
            if (attributeEnd == at)
                return Fail();
            const std::string_view attribute = m_part.substr(at, attributeEnd - at);
            at = SkipSpace(attributeEnd);
            if (at >= m_part.size() || m_part[at] != '=')
                return Fail();
            at = SkipSpace(at + 1);
            if (at >= m_part.size() || (m_part[at] != '"' && m_part[at] != '\''))
                return Fail();
            const auto close = m_part.find(m_part[at], at + 1);
            if (close == std::string_view::npos)
                return Fail();
            const std::string_view value = m_part.substr(at + 1, close - at - 1);
            if (value.find('<') != std::string_view::npos)
                return Fail();
            m_attributes.emplace_back(attribute, value);
            at = close + 1;
        }
        m_rootSeen = true;
        m_open.push_back(name);
        if (!Opened(Local(name)))
            return std::string_view::npos;
        if (empty) {
            m_open.pop_back();
            if (!Closed())
                return std::string_view::npos;
        }
        return at;
    }

    std::string_view Attribute(std::string_view name) const
    {
        for (const auto& [key, value] : m_attributes)
            if (key == name)
                return value;
        return {};
    }

    // An element has begun; m_open holds it last.
    bool Opened(std::string_view local)
    {
        const std::size_t depth = m_open.size() - 1;
        if (depth == 1 && local == "sheetData") {
            m_inData = true;
        } else if (depth == 1 && local == "dimension") {
            ReserveFor(Attribute("ref"));
        } else if (m_inData && depth == 2 && local == "row") {
            m_rowOpen = true;
            const std::string_view r = Attribute("r");
            if (r.empty()) {
                ++m_row;
            } else if (!ParseInt(r, m_row) || m_row < 1 || m_row > kMaxRow) {
                m_result = ReadResult::Damaged;
                return false;
            }
            m_col = 0;
        } else if (m_rowOpen && depth == 3 && local == "c") {
            return CellOpened();
        } else if (m_cellOpen && depth == 4 && local == "v") {
            m_hasValue = true;
            m_value.clear();
            Capture(&m_value);
        } else if (m_cellOpen && depth == 4 && local == "is") {
            m_hasInline = true;
        } else if (m_cellOpen && local == "t" &&
                   ((depth == 5 && Local(m_open[4]) == "is") ||
                    (depth == 6 && Local(m_open[4]) == "is" && Local(m_open[5]) == "r"))) {
            Capture(&m_inline);
        }
        return true;
    }

    // "A1:J100000": room for that many cells, as far as the part's size can hold them.
    void ReserveFor(std::string_view ref)
    {
        const auto colon = ref.find(':');
        int firstRow = 1, firstCol = 0, lastRow = 1, lastCol = 0;
        if (colon == std::string_view::npos || !ParseReference(ref.substr(0, colon), firstRow, firstCol) ||
            !ParseReference(ref.substr(colon + 1), lastRow, lastCol) || lastRow < firstRow || lastCol < firstCol)
            return;
        constexpr std::size_t kSmallestCell = 12; // <c><v>1</v></c>
        const std::size_t cells =
            static_cast<std::size_t>(lastRow - firstRow + 1) * static_cast<std::size_t>(lastCol - firstCol + 1);
        m_fill.Reserve(std::min(cells, m_part.size() / kSmallestCell));
    }

    void Capture(std::string* target)
    {
        m_capture = target;
        m_captureDepth = m_open.size();
    }

    // An element has ended; m_open no longer holds it.
    bool Closed()
    {
        const std::size_t depth = m_open.size();
        if (m_capture && depth + 1 == m_captureDepth)
            m_capture = nullptr;
        if (depth == 3 && m_cellOpen) {
            m_cellOpen = false;
            return CellClosed();
        }
        if (depth == 2)
            m_rowOpen = false;
        else if (depth == 1)
            m_inData = false;
        return true;
    }

    bool CellOpened()
    {
        m_cellOpen = true;
        m_hasValue = m_hasInline = false;
        m_value.clear();
        m_inline.clear();
        m_type = "n";
        m_style = 0;
        m_cellRow = m_row;
        bool referenced = false;
        for (const auto& [key, value] : m_attributes) {
            if (key == "r") {
                if (!ParseReference(value, m_cellRow, m_col)) {
                    m_result = ReadResult::Damaged;
                    return false;
                }
                referenced = true;
            } else if (key == "t") {
                m_type = value;
            } else if (key == "s" && !ParseInt(value, m_style)) {
                m_style = 0;
            }
        }
        if (!referenced && ++m_col > kMaxColumn) {
            m_result = ReadResult::Damaged;
            return false;
        }
        return true;
    }

    bool CellClosed()
    {
        const int row = m_cellRow, col = m_col;
        bool kept = true;
        if (m_type == "inlineStr") {
            std::u16string text;
            if (m_hasInline)
                AppendPackageText(text, m_inline);
            else if (m_hasValue)
                AppendUtf8(text, m_value);
            kept = m_fill.Text(row, col, std::move(text));
        } else if (!m_hasValue || m_value.empty()) {
            return true; // a formula without its cached value, or a styled blank
        } else if (m_type == "s") {
            int index = -1;
            if (!ParseInt(m_value, index) || index < 0 || static_cast<std::size_t>(index) >= m_strings.size()) {
                m_result = ReadResult::Damaged;
                return false;
            }
            kept = m_fill.Text(row, col, m_strings[static_cast<std::size_t>(index)]);
        } else if (m_type == "str") {
            std::u16string text;
            AppendUtf8(text, m_value);
            kept = m_fill.Text(row, col, std::move(text));
        } else if (m_type == "b") {
            double flag = 0;
            kept = m_fill.Boolean(row, col, ParseDouble(m_value, flag) && flag != 0);
        } else if (m_type == "e") {
            kept = m_fill.Error(row, col);
        } else if (m_type == "d") {
            double serial = 0;
            kept = DateTextSerial(m_value, serial) ? m_fill.Date(row, col, serial) : m_fill.Error(row, col);
        } else {
            double number = 0;
            if (!ParseDouble(m_value, number)) {
                m_result = ReadResult::Damaged;
                return false;
            }
            const bool isDate =
                m_style >= 0 && static_cast<std::size_t>(m_style) < m_dateStyles.size() && m_dateStyles[m_style];
            kept = isDate ? m_fill.Date(row, col, m_date1904 ? number + k1904Shift : number)
                          : m_fill.Number(row, col, number);
        }
        if (!kept)
            m_result = ReadResult::TooLarge;
        return kept;
    }

    std::string_view m_part;
    const std::vector<std::u16string>& m_strings;
    const std::vector<char>& m_dateStyles;
    bool m_date1904;
    SheetFill& m_fill;
    ReadResult m_result = ReadResult::Damaged;

    std::vector<std::string_view> m_open; // the elements open now, outermost first
    std::vector<std::pair<std::string_view, std::string_view>> m_attributes;
    bool m_rootSeen = false;
    std::string* m_capture = nullptr;
    std::size_t m_captureDepth = 0;

    bool m_inData = false, m_rowOpen = false, m_cellOpen = false;
    int m_row = 0, m_col = 0, m_cellRow = 0, m_style = 0;
    std::string_view m_type;
    bool m_hasValue = false, m_hasInline = false;
    std::string m_value, m_inline;
};

} // namespace

ReadResult ReadSheetPart(std::string_view part, const std::vector<std::u16string>& sharedStrings,
                         const std::vector<char>& dateStyles, bool date1904, SheetFill& fill)
{
    if (DeclaresDocumentType(part))
        return ReadResult::Damaged;
    return SheetScan(part, sharedStrings, dateStyles, date1904, fill).Run();
}

} // namespace platform::kits::workbook
