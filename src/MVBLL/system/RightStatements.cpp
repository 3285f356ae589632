/*
 * Turns a text of INSERT and DELETE statements on UserResource into a list of grants and revokes,
 * without running any of it. Tokens cuts the whole text into words, values and marks;
 * ReadRightChanges splits those at semicolons and gives each piece to Grant or Revoke, which check
 * it step by step through a Reader. A failure at any stage gives up the whole text, so a caller
 * gets either all changes in their order or nothing.
 */
#include "RightStatements.h"

#include <string>

namespace mvbll {
namespace {

enum class Kind { Word, Value, Mark };

struct Token {
    Kind kind;
    std::u16string text;  // a word as written, a value unquoted, a mark's one character
};

bool IsWordStart(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Blanks only separate tokens. A character that starts none of the known forms, such as a minus
// sign or a dot, makes the whole text unreadable.
std::optional<std::vector<Token>> Tokens(const std::u16string& s)
{
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const char16_t c = s[i];
        if (IsBlank(c)) {
            ++i;
        } else if (IsWordStart(c)) {
            std::size_t end = i;
            while (end < s.size() && (IsWordStart(s[end]) || IsDigit(s[end])))
                ++end;
            out.push_back({Kind::Word, s.substr(i, end - i)});
            i = end;
        } else if (c == u'[') {
            // A bracketed name becomes a plain word without its brackets, so [UserName] and
            // UserName read alike. A missing closing bracket fails.
            const std::size_t end = s.find(u']', i);
            if (end == std::u16string::npos)
                return std::nullopt;
            out.push_back({Kind::Word, s.substr(i + 1, end - i - 1)});
            i = end + 1;
        } else if (IsDigit(c)) {
            // Digits end at the first other character: 12ab gives the value 12 and the word ab,
            // which no accepted shape allows side by side.
            std::size_t end = i;
            while (end < s.size() && IsDigit(s[end]))
                ++end;
            out.push_back({Kind::Value, s.substr(i, end - i)});
            i = end;
        } else if (c == u'\'') {
            std::u16string value;
            // A doubled quote stands for one quote inside the value, so 'a''b' gives a'b; a single
            // one ends it. Semicolons in here stay part of the value and split nothing. Running
            // out of text before the closing quote fails.
            for (++i;; ++i) {
                if (i >= s.size())
                    return std::nullopt;
                if (s[i] == u'\'') {
                    if (i + 1 < s.size() && s[i + 1] == u'\'') {
                        value += u'\'';
                        ++i;
                        continue;
                    }
                    break;
                }
                value += s[i];
            }
            out.push_back({Kind::Value, value});
            ++i;
        } else if (c == u'(' || c == u')' || c == u',' || c == u'=' || c == u';') {
            out.push_back({Kind::Mark, std::u16string(1, c)});
            ++i;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

bool SameWord(const std::u16string& a, const char16_t* b)
{
    return CString(a.c_str()).CompareNoCase(b) == 0;
}

// Walks one statement's tokens; every step fails once one has failed.
class Reader {
public:
    Reader(const std::vector<Token>& tokens, std::size_t first, std::size_t end)
        : m_tokens(tokens), m_at(first), m_end(end)
    {
    }

    bool Word(const char16_t* word)
    {
        return Take([&](const Token& t) { return t.kind == Kind::Word && SameWord(t.text, word); });
    }
    bool Mark(char16_t mark)
    {
        return Take([&](const Token& t) { return t.kind == Kind::Mark && t.text[0] == mark; });
    }
    bool Value(std::u16string& value)
    {
        return Take([&](const Token& t) {
            if (t.kind != Kind::Value)
                return false;
            value = t.text;
            return true;
        });
    }
    // One of the two columns; true in `isKey` for UserName.
    bool Column(bool& isKey)
    {
        // isKey is written even when the word is neither column, so it means something only after
        // a true answer.
        return Take([&](const Token& t) {
            if (t.kind != Kind::Word)
                return false;
            isKey = SameWord(t.text, u"UserName");
            return isKey || SameWord(t.text, u"ResCode");
        });
    }
    // Looks without consuming, so that Grant can choose by the next token; a mark of 0 accepts any
    // token of the kind.
    bool Next(Kind kind, char16_t mark = 0) const
    {
        return m_at < m_end && m_tokens[m_at].kind == kind && (mark == 0 || m_tokens[m_at].text[0] == mark);
    }
    bool AtEnd() const { return m_at == m_end; }

private:
    template <typename Test>
    bool Take(Test test)
    {
        // The position moves only on a match, and never past m_end, so a statement cannot read
        // into its neighbour.
        if (m_at >= m_end || !test(m_tokens[m_at]))
            return false;
        ++m_at;
        return true;
    }

    // Held by reference, so the token list must outlive the reader.
    const std::vector<Token>& m_tokens;
    std::size_t m_at;
    std::size_t m_end;
};

// "UserResource", as a name of the table.
bool Table(Reader& r) { return r.Word(u"UserResource"); }

std::optional<RightChange> Grant(Reader& r)
{
    if (!(r.Word(u"INSERT") && r.Word(u"INTO") && Table(r)))
        return std::nullopt;
    // Without a column list the values are taken as user key, then resource code.
    bool keyFirst = true;
    if (r.Next(Kind::Mark, u'(')) {
        bool firstIsKey = false, secondIsKey = false;
        // Naming the same column twice is refused. With (ResCode, UserName) VALUES ('7', 'u1')
        // keyFirst turns false, and the change gets user key u1 and code 7.
        if (!(r.Mark(u'(') && r.Column(firstIsKey) && r.Mark(u',') && r.Column(secondIsKey) && r.Mark(u')')) ||
            firstIsKey == secondIsKey)
            return std::nullopt;
        keyFirst = firstIsKey;
    }
    std::u16string first, second;
    if (!(r.Word(u"VALUES") && r.Mark(u'(') && r.Value(first) && r.Mark(u',') && r.Value(second) && r.Mark(u')') &&
          r.AtEnd()))
        return std::nullopt;
    return keyFirst ? RightChange{true, first.c_str(), second.c_str()}
                    : RightChange{true, second.c_str(), first.c_str()};
}

// Both columns must be given, once each, and nothing may follow, so a condition on one column
// alone is never accepted.
std::optional<RightChange> Revoke(Reader& r)
{
    if (!(r.Word(u"DELETE") && r.Word(u"FROM") && Table(r) && r.Word(u"WHERE")))
        return std::nullopt;
    bool firstIsKey = false, secondIsKey = false;
    std::u16string first, second;
    if (!(r.Column(firstIsKey) && r.Mark(u'=') && r.Value(first) && r.Word(u"AND") && r.Column(secondIsKey) &&
          r.Mark(u'=') && r.Value(second) && r.AtEnd()) ||
        firstIsKey == secondIsKey)
        return std::nullopt;
    return firstIsKey ? RightChange{false, first.c_str(), second.c_str()}
                      : RightChange{false, second.c_str(), first.c_str()};
}

} // namespace

std::optional<std::vector<RightChange>> ReadRightChanges(const CString& text)
{
    const auto tokens = Tokens(text.str());
    if (!tokens)
        return std::nullopt;
    std::vector<RightChange> changes;
    std::size_t first = 0;
    // Empty pieces between or after semicolons are skipped, and an empty text gives an empty list
    // rather than a failure. At the last piece end equals the size, so first steps past it and the
    // loop stops.
    while (first <= tokens->size()) {
        std::size_t end = first;
        while (end < tokens->size() && !((*tokens)[end].kind == Kind::Mark && (*tokens)[end].text == u";"))
            ++end;
        if (end > first) {
            Reader reader(*tokens, first, end);
            // Any first word other than INSERT goes to Revoke, which refuses all but DELETE.
            std::optional<RightChange> change =
                (*tokens)[first].kind == Kind::Word && SameWord((*tokens)[first].text, u"INSERT") ? Grant(reader)
                                                                                                  : Revoke(reader);
            if (!change)
                return std::nullopt;
            changes.push_back(*change);
        }
        first = end + 1;
    }
    return changes;
}

} // namespace mvbll
