// A reply's result set read straight from its text into a ResultTable. The
// road of every other reply (ParseText: the backslash step, code page 936 bytes,
// jsoncpp) gives a tree of values; for 100,000 lines that tree is most of the
// time a report takes. The straight reading is taken only where it reads exactly
// what that road reads: strict JSON whose characters all come back unchanged
// through code page 936 bytes, none of them ending in the byte 0x5C nor listed
// for the backslash step. Anything else takes the road of every other reply.
#include "client/Marlow.h"

#include "client/ClientHost.h"
#include "client/ResultTable.h"

#include <platform/CodePage.h>

#include <bitset>
#include <charconv>
#include <limits>
#include <memory>

namespace {

using Plain = std::bitset<0x10000>;

// Characters that keep their meaning on the road through code page 936 bytes.
const Plain& ByteSafeChars()
{
    static const std::unique_ptr<const Plain> safe = [] {
        auto plain = std::make_unique<Plain>();
        for (char16_t c = 1; c < 0x80; ++c)
            plain->set(c);
        std::u16string wide;
        for (char32_t c = 0x80; c <= 0xFFFF; ++c)
            if (c < 0xD800 || c > 0xDFFF)
                wide.push_back(static_cast<char16_t>(c));
        const std::string bytes = platform::ToBytes(wide, CP_GB18030);
        const std::u16string back = platform::ToWide(bytes, CP_GB18030);
        if (back.size() != wide.size())
            return std::unique_ptr<const Plain>(std::move(plain));
        // One, two or four bytes a character (one: the default character of one the page
        // lacks): a lead byte, then a trail byte or a digit.
        std::size_t at = 0;
        for (std::size_t i = 0; i < wide.size(); ++i) {
            const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[at + k]); };
            std::size_t length = 1;
            if (byte(0) >= 0x80)
                length = at + 1 < bytes.size() && byte(1) >= 0x30 && byte(1) <= 0x39 ? 4 : 2;
            if (at + length > bytes.size())
                return std::unique_ptr<const Plain>(std::make_unique<Plain>());
            bool backslash = false;
            for (std::size_t k = 0; k < length; ++k)
                backslash = backslash || byte(k) == 0x5C;
            plain->set(wide[i], !backslash && length > 1 && back[i] == wide[i]);
            at += length;
        }
        return std::unique_ptr<const Plain>(std::move(plain));
    }();
    return *safe;
}

// The characters the straight reading takes for this reply's road: false when the
// backslash list could touch a character it never checks (one outside the strings).
bool PlainChars(Plain& plain)
{
    plain = ByteSafeChars();
    CClientHost* pHost = GetClientHost();
    if (!pHost)
        return true;
    const CStringArray& chars = pHost->m_arrBackslashChars;
    for (INT_PTR i = 0; i < chars.GetSize(); ++i) {
        const CString& entry = chars.GetAt(i);
        if (entry.IsEmpty())
            continue;
        // A listed text never occurs where its first character does not.
        if (entry[0] < 0x80)
            return false;
        plain.reset(entry[0]);
    }
    return true;
}

// Strict JSON over UTF-16 text. Every method answers false where the straight
// reading gives way.
class TableReader {
  public:
    TableReader(const std::u16string& text, const Plain& plain) : m_s(text), m_plain(plain) {}

    bool Read(Json::Value& reply, ResultTable& table)
    {
        table.Clear();
        table.Reserve(m_s.size() / 8, m_s.size() / 2);
        reply = Json::Value(Json::objectValue);
        SkipBlanks();
        if (!Take(u'{'))
            return false;
        SkipBlanks();
        // The fields' cells go before the rows' (the service writes "flds" first).
        bool fields = false, rows = false;
        if (!Take(u'}')) {
            for (;;) {
                std::u16string key;
                SkipBlanks();
                if (!Take(u'"') || !ReadString(key))
                    return false;
                SkipBlanks();
                if (!Take(u':'))
                    return false;
                SkipBlanks();
                if (key == u"flds") {
                    if (fields || rows || !ReadFields(table))
                        return false;
                    fields = true;
                } else if (key == u"rows") {
                    if (rows || !ReadRows(table))
                        return false;
                    rows = true;
                } else if (!ReadMember(reply[CMarlow::ToOemBytes(CString(std::move(key)))])) {
                    return false;
                }
                SkipBlanks();
                if (Take(u'}'))
                    break;
                if (!Take(u','))
                    return false;
            }
        }
        SkipBlanks();
        return m_i == m_s.size();
    }

  private:
    char16_t Peek() const { return m_i < m_s.size() ? m_s[m_i] : u'\0'; }
    bool Take(char16_t c)
    {
        if (Peek() != c || m_i >= m_s.size())
            return false;
        ++m_i;
        return true;
    }
    void SkipBlanks()
    {
        while (m_i < m_s.size() && (m_s[m_i] == u' ' || m_s[m_i] == u'\t' || m_s[m_i] == u'\r' || m_s[m_i] == u'\n'))
            ++m_i;
    }

    // After the opening quote, up to and with the closing one.
    bool ReadString(std::u16string& out)
    {
        for (;;) {
            const std::size_t start = m_i;
            while (m_i < m_s.size()) {
                const char16_t c = m_s[m_i];
                if (c == u'"' || c == u'\\' || !m_plain.test(c))
                    break;
                ++m_i;
            }
            out.append(m_s, start, m_i - start);
            if (m_i >= m_s.size())
                return false;
            const char16_t c = m_s[m_i++];
            if (c == u'"')
                return true;
            if (c != u'\\' || m_i >= m_s.size())
                return false; // a character that is not plain
            const char16_t e = m_s[m_i++];
            switch (e) {
            case u'"':
            case u'\\':
            case u'/':
                out.push_back(e);
                break;
            case u'b':
                out.push_back(u'\b');
                break;
            case u'f':
                out.push_back(u'\f');
                break;
            case u'n':
                out.push_back(u'\n');
                break;
            case u'r':
                out.push_back(u'\r');
                break;
            case u't':
                out.push_back(u'\t');
                break;
            case u'u': {
                // The other road writes an escaped character as UTF-8 bytes and reads them as
                // code page 936, and cuts a text at a zero: only the plain ones are the same.
                unsigned code = 0;
                for (int k = 0; k < 4; ++k) {
                    const char16_t h = Peek();
                    const int digit = h >= u'0' && h <= u'9'   ? h - u'0'
                                      : h >= u'a' && h <= u'f' ? h - u'a' + 10
                                      : h >= u'A' && h <= u'F' ? h - u'A' + 10
                                                               : -1;
                    if (digit < 0)
                        return false;
                    code = code * 16 + static_cast<unsigned>(digit);
                    ++m_i;
                }
                if (code == 0 || code >= 0x80)
                    return false;
                out.push_back(static_cast<char16_t>(code));
                break;
            }
            default:
                return false;
            }
        }
    }

    // A number as jsoncpp decodes it: an integer that fits 64 bits as one, anything else a real.
    struct Number {
        ResultTable::Kind kind;
        std::int64_t integer;
        std::uint64_t unsignedInt;
        double real;
    };
    bool ReadNumber(Number& out)
    {
        char token[64];
        std::size_t n = 0;
        auto take = [&](char16_t c) {
            if (n + 1 >= sizeof token)
                return false;
            token[n++] = static_cast<char>(c);
            ++m_i;
            return true;
        };
        auto digits = [&]() {
            const std::size_t before = n;
            while (Peek() >= u'0' && Peek() <= u'9')
                if (!take(Peek()))
                    return false;
            return n > before;
        };
        const bool negative = Peek() == u'-';
        if (negative && !take(u'-'))
            return false;
        const std::size_t first = n;
        if (Peek() == u'0') {
            if (!take(u'0'))
                return false;
        } else if (!digits()) {
            return false;
        }
        const std::size_t wholeEnd = n;
        bool integral = true;
        if (Peek() == u'.') {
            integral = false;
            if (!take(u'.') || !digits())
                return false;
        }
        if (Peek() == u'e' || Peek() == u'E') {
            integral = false;
            if (!take(Peek()))
                return false;
            if ((Peek() == u'+' || Peek() == u'-') && !take(Peek()))
                return false;
            if (!digits())
                return false;
        }
        if (Peek() >= u'0' && Peek() <= u'9')
            return false; // "01"
        if (integral) {
            std::uint64_t magnitude = 0;
            const auto [end, ec] = std::from_chars(token + first, token + wholeEnd, magnitude);
            if (ec == std::errc() && end == token + wholeEnd) {
                constexpr std::uint64_t kMaxInt = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
                if (!negative && magnitude <= kMaxInt) {
                    out = {ResultTable::Kind::Int, static_cast<std::int64_t>(magnitude), 0, 0};
                    return true;
                }
                if (!negative) {
                    out = {ResultTable::Kind::UInt, 0, magnitude, 0};
                    return true;
                }
                if (magnitude <= kMaxInt + 1) {
                    out = {ResultTable::Kind::Int, static_cast<std::int64_t>(0 - magnitude), 0, 0};
                    return true;
                }
            }
        }
        // Both read the nearest double; beyond the range or below the normal ones they part.
        double value = 0;
        const auto [end, ec] = std::from_chars(token, token + n, value);
        if (ec != std::errc() || end != token + n || (value != 0 && std::abs(value) < std::numeric_limits<double>::min()))
            return false;
        out = {ResultTable::Kind::Real, 0, 0, value};
        return true;
    }

    bool ReadLiteral(const char16_t* word)
    {
        for (const char16_t* p = word; *p; ++p)
            if (!Take(*p))
                return false;
        return true;
    }

    // One cell of "flds" or of a row: a plain value.
    bool ReadCell(ResultTable& table)
    {
        switch (Peek()) {
        case u'"': {
            ++m_i;
            std::u16string& pool = table.TextPool();
            const std::size_t at = pool.size();
            if (!ReadString(pool))
                return false;
            table.AddText(at);
            return true;
        }
        case u't':
            if (!ReadLiteral(u"true"))
                return false;
            table.AddBool(true);
            return true;
        case u'f':
            if (!ReadLiteral(u"false"))
                return false;
            table.AddBool(false);
            return true;
        case u'n':
            if (!ReadLiteral(u"null"))
                return false;
            table.AddNull();
            return true;
        default: {
            Number number{};
            if (!ReadNumber(number))
                return false;
            if (number.kind == ResultTable::Kind::Int)
                table.AddInt(number.integer);
            else if (number.kind == ResultTable::Kind::UInt)
                table.AddUInt(number.unsignedInt);
            else
                table.AddReal(number.real);
            return true;
        }
        }
    }

    // "[cell, ...]"; each cell goes to the table.
    bool ReadCells(ResultTable& table)
    {
        if (!Take(u'['))
            return false;
        SkipBlanks();
        if (Take(u']'))
            return true;
        for (;;) {
            SkipBlanks();
            if (!ReadCell(table))
                return false;
            SkipBlanks();
            if (Take(u']'))
                return true;
            if (!Take(u','))
                return false;
        }
    }

    bool ReadFields(ResultTable& table)
    {
        const bool read = ReadCells(table);
        table.EndFields();
        return read;
    }

    bool ReadRows(ResultTable& table)
    {
        if (!Take(u'['))
            return false;
        table.StartRows();
        SkipBlanks();
        if (Take(u']'))
            return true;
        for (;;) {
            SkipBlanks();
            table.StartRow();
            if (!ReadCells(table))
                return false;
            SkipBlanks();
            if (Take(u']'))
                return true;
            if (!Take(u','))
                return false;
        }
    }

    // Any other member: a plain value as jsoncpp makes it; an array or an object through
    // the road of every other reply.
    bool ReadMember(Json::Value& value)
    {
        switch (Peek()) {
        case u'"': {
            ++m_i;
            std::u16string text;
            if (!ReadString(text))
                return false;
            value = CMarlow::ToOemBytes(CString(std::move(text)));
            return true;
        }
        case u't':
            value = true;
            return ReadLiteral(u"true");
        case u'f':
            value = false;
            return ReadLiteral(u"false");
        case u'n':
            value = Json::Value();
            return ReadLiteral(u"null");
        case u'[':
        case u'{': {
            const std::size_t start = m_i;
            if (!SkipNested())
                return false;
            return CMarlow::ParseText(CString(m_s.substr(start, m_i - start)), value) == 1;
        }
        default: {
            Number number{};
            if (!ReadNumber(number))
                return false;
            if (number.kind == ResultTable::Kind::Int)
                value = static_cast<Json::Int64>(number.integer);
            else if (number.kind == ResultTable::Kind::UInt)
                value = static_cast<Json::UInt64>(number.unsignedInt);
            else
                value = number.real;
            return true;
        }
        }
    }

    // Past a nested array or object, its characters checked as those of the strings.
    bool SkipNested()
    {
        int depth = 0;
        while (m_i < m_s.size()) {
            const char16_t c = m_s[m_i++];
            if (c == u'"') {
                std::u16string ignored;
                if (!ReadString(ignored))
                    return false;
            } else if (c == u'[' || c == u'{') {
                if (++depth > 64)
                    return false;
            } else if (c == u']' || c == u'}') {
                if (--depth == 0)
                    return true;
            } else if (!m_plain.test(c) || c >= 0x80) {
                return false;
            }
        }
        return false;
    }

    const std::u16string& m_s;
    const Plain& m_plain;
    std::size_t m_i = 0;
};

} // namespace

BOOL CMarlow::ParseTableReply(const CString& strReply, Json::Value& value, ResultTable& table)
{
    table.Clear();
    if (strReply.IsEmpty())
        return FALSE;
    Plain plain;
    if (PlainChars(plain)) {
        Json::Value read;
        TableReader reader(strReply.str(), plain);
        if (reader.Read(read, table)) {
            value = std::move(read);
            return TRUE;
        }
    }
    table.Clear();
    Json::Value parsed;
    if (!ParseReply(strReply, parsed))
        return FALSE;
    table.TakeFrom(parsed);
    value = std::move(parsed);
    return TRUE;
}
