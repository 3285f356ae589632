// The extra condition a caller may put on the stock statistics rows: only
// "<column> <comparison> <number>" over the twelve statistics columns, joined
// by AND. The parsed form names the column itself and binds the numbers, so
// no caller's text enters a statement.
#pragma once

#include <platform/CString.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace mvbll {

struct StockCondition {
    bool accepted = false;
    CString sql;                // "CAST(s.LastCount AS REAL) > ? AND ..."; empty for no condition
    std::vector<double> values; // bound in order
};

namespace stockconditions {

inline const char16_t* const kColumns[] = {u"ProductID", u"ProductName", u"ProductCode", u"UnitName",
                                           u"PreCount",  u"PreAmount",   u"InCount",     u"InAmount",
                                           u"OutCount",  u"OutAmount",   u"LastCount",   u"LastAmount"};

inline bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
inline bool IsWordChar(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}
inline bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

class Reader {
public:
    explicit Reader(const CString& text) : m_text(text) {}

    void SkipSpace()
    {
        while (m_pos < m_text.GetLength() && IsSpace(m_text[m_pos]))
            ++m_pos;
    }
    bool AtEnd()
    {
        SkipSpace();
        return m_pos >= m_text.GetLength();
    }
    CString Word()
    {
        SkipSpace();
        const int start = m_pos;
        while (m_pos < m_text.GetLength() && IsWordChar(m_text[m_pos]))
            ++m_pos;
        return m_text.Mid(start, m_pos - start);
    }
    // A comparison sign, or empty.
    CString Comparison()
    {
        SkipSpace();
        static const char16_t* const signs[] = {u"<=", u">=", u"<>", u"!=", u"==", u"<", u">", u"="};
        for (const char16_t* sign : signs) {
            const CString s(sign);
            if (m_text.Mid(m_pos, s.GetLength()) == s) {
                m_pos += s.GetLength();
                return s == u"==" ? CString(u"=") : s;
            }
        }
        return CString();
    }
    // A plain decimal number: sign, digits, a point and digits; false when there is none.
    bool Number(double& value)
    {
        SkipSpace();
        const int start = m_pos;
        if (m_pos < m_text.GetLength() && (m_text[m_pos] == u'-' || m_text[m_pos] == u'+'))
            ++m_pos;
        int digits = 0;
        while (m_pos < m_text.GetLength() && IsDigit(m_text[m_pos]))
            ++m_pos, ++digits;
        if (m_pos < m_text.GetLength() && m_text[m_pos] == u'.') {
            ++m_pos;
            while (m_pos < m_text.GetLength() && IsDigit(m_text[m_pos]))
                ++m_pos, ++digits;
        }
        if (digits == 0 || (m_pos < m_text.GetLength() && IsWordChar(m_text[m_pos])))
            return false;
        std::string ascii;
        for (int i = start; i < m_pos; ++i)
            ascii += static_cast<char>(m_text[i]);
        value = std::strtod(ascii.c_str(), nullptr);
        return true;
    }

private:
    CString m_text;
    int m_pos = 0;
};

inline CString KnownColumn(const CString& word)
{
    for (const char16_t* column : kColumns)
        if (word.CompareNoCase(column) == 0)
            return column;
    return CString();
}

} // namespace stockconditions

// alias: the table alias the statistics rows carry in the statement ("s").
// An empty or blank text is accepted as no condition; a leading AND is allowed,
// since callers used to append " AND ..." to the statement.
inline StockCondition ParseStockCondition(const CString& text, const CString& alias = u"s")
{
    using namespace stockconditions;
    StockCondition out;
    Reader in(text);
    if (in.AtEnd()) {
        out.accepted = true;
        return out;
    }
    bool first = true;
    while (!in.AtEnd()) {
        CString word = in.Word();
        if (word.CompareNoCase(u"AND") == 0)
            word = in.Word();
        else if (!first)
            return StockCondition();
        const CString column = KnownColumn(word);
        const CString sign = in.Comparison();
        double value = 0;
        if (column.IsEmpty() || sign.IsEmpty() || !in.Number(value))
            return StockCondition();
        if (!out.sql.IsEmpty())
            out.sql += u" AND ";
        out.sql += u"CAST(" + alias + u"." + column + u" AS REAL) " + sign + u" ?";
        out.values.push_back(value);
        first = false;
    }
    out.accepted = true;
    return out;
}

} // namespace mvbll
