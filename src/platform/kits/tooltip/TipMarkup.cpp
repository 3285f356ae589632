// The tip markup reduced to lines of plain runs (see PPToolTip.h).
#include <platform/kits/PPToolTip.h>

#include <algorithm>

namespace platform::kits {
namespace {

char16_t Lower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

std::u16string LowerCopy(std::u16string s)
{
    std::transform(s.begin(), s.end(), s.begin(), Lower);
    return s;
}

// The tag's name without "<", "/" and attributes, in lower case.
std::u16string TagName(const std::u16string& tag, bool& closing)
{
    // For "/b" the name starts at 1 and closing is set. A slash also ends the name, so "br/" and
    // "br" both give "br".
    size_t i = 0;
    closing = !tag.empty() && tag[0] == u'/';
    if (closing)
        ++i;
    size_t end = i;
    while (end < tag.size() && tag[end] != u' ' && tag[end] != u'\t' && tag[end] != u'/')
        ++end;
    return LowerCopy(tag.substr(i, end - i));
}

// The value of name="..." (or '...') inside a tag; empty when absent.
std::u16string Attribute(const std::u16string& tag, const std::u16string& name)
{
    const std::u16string lower = LowerCopy(tag);
    size_t at = 0;
    // Matches are sought in the lower-case copy, which has the tag's length, so its positions hold
    // in the original and the value keeps its case. A match inside a longer word, as in xmsg="1",
    // is passed over.
    while ((at = lower.find(name, at)) != std::u16string::npos) {
        const bool startsWord = at > 0 && (lower[at - 1] == u' ' || lower[at - 1] == u'\t');
        size_t p = at + name.size();
        while (p < tag.size() && tag[p] == u' ')
            ++p;
        if (startsWord && p < tag.size() && tag[p] == u'=') {
            ++p;
            while (p < tag.size() && tag[p] == u' ')
                ++p;
            if (p < tag.size() && (tag[p] == u'"' || tag[p] == u'\'')) {
                const size_t close = tag.find(tag[p], p + 1);
                // Without a closing quote the value runs to the end of the tag.
                return tag.substr(p + 1, close == std::u16string::npos ? std::u16string::npos : close - p - 1);
            }
            size_t end = p;
            while (end < tag.size() && tag[end] != u' ')
                ++end;
            return tag.substr(p, end - p);
        }
        at += name.size();
    }
    return {};
}

// "&lt;" and its kind at text[at]; the decoded character and the length taken, or 0.
size_t Entity(const std::u16string& text, size_t at, char16_t& decoded)
{
    static const struct {
        const char16_t* name;
        char16_t ch;
    } kEntities[] = {{u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&amp;", u'&'}, {u"&quot;", u'"'}, {u"&nbsp;", u' '}};
    for (const auto& e : kEntities) {
        const std::u16string name = e.name;
        // Near the end of the text substr returns fewer characters, which then match no entity.
        // The position must not lie past the end, or substr throws.
        if (LowerCopy(text.substr(at, name.size())) == name) {
            decoded = e.ch;
            return name.size();
        }
    }
    return 0;
}

class Builder {
  public:
    void Text(char16_t c)
    {
        TipLine& line = m_lines.back();
        // A run holds characters of one style, so "a<b>b</b>c" becomes three runs. Tags only
        // change state, and a pair with nothing between them leaves no run.
        if (line.empty() || line.back().bold != Bold() || line.back().link != m_link)
            line.push_back(TipRun{{}, Bold(), m_link});
        line.back().text.push_back(c);
    }
    void Break() { m_lines.emplace_back(); }
    void Tag(const std::u16string& tag)
    {
        bool closing = false;
        const std::u16string name = TagName(tag, closing);
        // A tag with another name changes nothing and its characters are dropped.
        if (name == u"br")
            Break();
        else if (name == u"b")
            m_bold = closing ? std::max(0, m_bold - 1) : m_bold + 1;
        else if (name == u"a")
            m_link = closing ? std::u16string() : Attribute(tag, u"msg");
    }
    std::vector<TipLine> Take() { return std::move(m_lines); }

  private:
    bool Bold() const { return m_bold > 0; }

    // Starts with one empty line because Text writes to the last one; empty markup thus yields a
    // single empty line.
    std::vector<TipLine> m_lines{TipLine{}};
    // A depth, not a flag: in "<b><b>x</b>y</b>" the y is still bold. It stops at 0, so a stray
    // "</b>" can't cancel a later "<b>".
    int m_bold = 0;
    std::u16string m_link;
};

} // namespace

std::vector<TipLine> ParseTipMarkup(const std::u16string& markup)
{
    Builder out;
    for (size_t i = 0; i < markup.size(); ++i) {
        const char16_t c = markup[i];
        if (c == u'<') {
            const size_t close = markup.find(u'>', i + 1);
            // A "<" that no ">" follows is shown as plain text.
            if (close != std::u16string::npos) {
                out.Tag(markup.substr(i + 1, close - i - 1));
                i = close;
                continue;
            }
        } else if (c == u'&') {
            char16_t decoded = 0;
            if (const size_t taken = Entity(markup, i, decoded)) {
                out.Text(decoded);
                // The loop's own step adds the last one: "&lt;" takes 4, so i moves 3 here.
                i += taken - 1;
                continue;
            }
        } else if (c == u'\n') {
            out.Break();
            continue;
        } else if (c == u'\r') {
            // Dropped so that "\r\n" makes one break, not two.
            continue;
        }
        out.Text(c);
    }
    return out.Take();
}

std::u16string EscapeTipText(const std::u16string& text)
{
    std::u16string out;
    // One pass over the source, so the "&" of an added entity isn't escaped again. ParseTipMarkup
    // turns "a&lt;b" back into "a<b"; newlines stay and break lines there.
    for (char16_t c : text) {
        if (c == u'&')
            out += u"&amp;";
        else if (c == u'<')
            out += u"&lt;";
        else if (c == u'>')
            out += u"&gt;";
        else
            out.push_back(c);
    }
    return out;
}

} // namespace platform::kits
