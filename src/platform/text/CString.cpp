// CStringT members, instantiated for CString (UTF-16) and CStringA (bytes).
#include <platform/CString.h>
#include <platform/CRuntime.h>

#include <QChar>

#include <algorithm>
#include <vector>

namespace {

// Keeps text in one std::basic_string, m_str, and builds int-based indexing, searching, trimming
// and formatting on it. Indexes and counts are checked before they are cast to std::size_t, where
// a negative value would turn into a huge one. Positions count units of T, so a double-byte
// character in narrow text takes two. Text of the other width is converted in the constructors
// through platform::ToWide and platform::ToBytes with CP_ACP. The helpers at the top hold the
// tests for space, case and set membership that the trimming, span and mapping methods share.
template <typename T>
bool IsSpace(T c)
{
    if constexpr (std::is_same_v<T, char16_t>)
        return platform::IsSpace16(c);
    else
        return c == ' ' || (c >= 9 && c <= 13);
}

// A mapped code point above 0xFFFF would not fit one unit, so such a character stays as it is. One
// unit always gives one unit, which lets MapSingleChars write in place.
template <typename T>
T ToUpper(T c)
{
    if constexpr (std::is_same_v<T, char16_t>)
        return QChar::toUpper(static_cast<char32_t>(c)) <= 0xFFFF ? static_cast<char16_t>(QChar::toUpper(static_cast<char32_t>(c))) : c;
    else
        return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

template <typename T>
T ToLower(T c)
{
    if constexpr (std::is_same_v<T, char16_t>)
        return QChar::toLower(static_cast<char32_t>(c)) <= 0xFFFF ? static_cast<char16_t>(QChar::toLower(static_cast<char32_t>(c))) : c;
    else
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Case mapping leaves the double-byte characters of narrow (936) text alone:
// their trail bytes may look like ASCII letters.
template <typename T, typename F>
void MapSingleChars(std::basic_string<T>& s, F map)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        if constexpr (std::is_same_v<T, char>) {
            // In 0x81 0x61 0x61 the first 0x61 is a trail byte and stays, while the second is the
            // letter 'a' and is mapped. A lead byte at the very end has no trail and goes to map,
            // which leaves it alone because it is no ASCII letter.
            if (IsDBCSLeadByte(static_cast<BYTE>(s[i])) && i + 1 < s.size()) {
                ++i;
                continue;
            }
        }
        s[i] = map(s[i]);
    }
}

template <typename T>
std::size_t Length(const T* s)
{
    return s ? std::char_traits<T>::length(s) : 0;
}

template <typename T>
bool InSet(T c, const T* set)
{
    // With a null set SpanIncluding returns an empty string, SpanExcluding returns the whole text
    // and the trims change nothing.
    if (!set)
        return false;
    for (; *set; ++set)
        if (*set == c)
            return true;
    return false;
}

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

} // namespace

template <typename T>
CStringT<T>::CStringT(PCXSTR text, int length)
{
    // The length is taken as given and not cut at a zero unit, so embedded zeros are kept. A null
    // text or a length of zero or less leaves the string empty.
    if (text && length > 0)
        m_str.assign(text, static_cast<std::size_t>(length));
}

template <typename T>
CStringT<T>::CStringT(PCYSTR text) : CStringT(text, static_cast<int>(Length(text)))
{
}

template <typename T>
CStringT<T>::CStringT(PCYSTR text, int length)
{
    if (!text || length <= 0)
        return;
    // The unit count can change here: the two bytes of a double-byte character become one UTF-16
    // unit.
    if constexpr (std::is_same_v<T, char16_t>)
        m_str = platform::ToWide(std::string_view(text, static_cast<std::size_t>(length)), CP_ACP);
    else
        m_str = platform::ToBytes(std::u16string_view(text, static_cast<std::size_t>(length)), CP_ACP);
}

template <typename T>
CStringT<T>::CStringT(const CStringT<YCHAR>& other) : CStringT(other.GetString(), other.GetLength())
{
}

template <typename T>
T CStringT<T>::GetAt(int index) const
{
    if (index < 0 || index >= GetLength())
        return 0;
    return m_str[static_cast<std::size_t>(index)];
}

template <typename T>
void CStringT<T>::SetAt(int index, T ch)
{
    if (index >= 0 && index < GetLength())
        m_str[static_cast<std::size_t>(index)] = ch;
}

template <typename T>
int CStringT<T>::Compare(PCXSTR other) const
{
    // A view cannot be built from null, so EmptyText() stands in. The view of other stops at its
    // first zero, while m_str is compared over its full length.
    return Sign(ViewType(m_str).compare(ViewType(other ? other : EmptyText())));
}

template <typename T>
int CStringT<T>::CompareNoCase(PCXSTR other) const
{
    const ViewType b(other ? other : EmptyText());
    const std::size_t n = std::min(m_str.size(), b.size());
    bool trail = false;  // narrow text: the byte after a lead byte is not a letter
    for (std::size_t i = 0; i < n; ++i) {
        // Windows folds to lower case for the comparison.
        const T x = trail ? m_str[i] : ToLower(m_str[i]);
        const T y = trail ? b[i] : ToLower(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
        // Both sides are equal up to here, so one flag serves both strings. A trail byte may lie
        // in the lead range too: in 0xB0 0xA1 0x41 the test of !trail keeps 0xA1 from making 0x41
        // a trail byte.
        if constexpr (std::is_same_v<T, char>)
            trail = !trail && IsDBCSLeadByte(static_cast<BYTE>(m_str[i]));
    }
    return m_str.size() == b.size() ? 0 : (m_str.size() < b.size() ? -1 : 1);
}

template <typename T>
CStringT<T> CStringT<T>::Left(int count) const
{
    if (count <= 0)
        return {};
    // substr cuts a count that runs past the end, so Left(9) of a three-unit string returns all of
    // it.
    return CStringT(m_str.substr(0, static_cast<std::size_t>(count)));
}

template <typename T>
CStringT<T> CStringT<T>::Right(int count) const
{
    if (count <= 0)
        return {};
    // Returning here keeps the subtraction below from wrapping around when count exceeds the
    // length.
    if (count >= GetLength())
        return *this;
    return CStringT(m_str.substr(m_str.size() - static_cast<std::size_t>(count)));
}

template <typename T>
CStringT<T> CStringT<T>::Mid(int first) const
{
    return Mid(first, GetLength());
}

template <typename T>
CStringT<T> CStringT<T>::Mid(int first, int count) const
{
    if (first < 0)
        first = 0;
    // substr throws when its position lies past the end, so first is checked before the call. A
    // count of zero passes and gives an empty string.
    if (count < 0 || first >= GetLength())
        return {};
    return CStringT(m_str.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

template <typename T>
CStringT<T> CStringT<T>::SpanIncluding(PCXSTR charSet) const
{
    std::size_t i = 0;
    while (i < m_str.size() && InSet(m_str[i], charSet))
        ++i;
    return CStringT(m_str.substr(0, i));
}

template <typename T>
CStringT<T> CStringT<T>::SpanExcluding(PCXSTR charSet) const
{
    std::size_t i = 0;
    while (i < m_str.size() && !InSet(m_str[i], charSet))
        ++i;
    return CStringT(m_str.substr(0, i));
}

// The caller keeps start between calls and passes it back unchanged. With "a,,b" and ",", start 0
// returns "a" and sets start to 2. The next call skips the second comma, returns "b" and sets
// start to 5. The third finds 5 past the end, returns an empty string and sets -1.
template <typename T>
CStringT<T> CStringT<T>::Tokenize(PCXSTR tokens, int& start) const
{
    // MFC: skips leading delimiters, returns the next token, start -1 at the end.
    if (start < 0 || start >= GetLength()) {
        start = -1;
        return {};
    }
    std::size_t i = static_cast<std::size_t>(start);
    while (i < m_str.size() && InSet(m_str[i], tokens))
        ++i;
    // Nothing but delimiters was left. A token found below has at least one unit, so an empty
    // result always means the end.
    if (i >= m_str.size()) {
        start = -1;
        return {};
    }
    std::size_t j = i;
    while (j < m_str.size() && !InSet(m_str[j], tokens))
        ++j;
    // Steps over the delimiter that ended the token. If the text itself ended it, start lands one
    // past the length, and the check at the top reports the end on the next call.
    start = static_cast<int>(j + 1);
    return CStringT(m_str.substr(i, j - i));
}

template <typename T>
int CStringT<T>::Find(T ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    const auto pos = m_str.find(ch, static_cast<std::size_t>(start));
    return pos == StringType::npos ? -1 : static_cast<int>(pos);
}

template <typename T>
int CStringT<T>::Find(PCXSTR sub, int start) const
{
    // Unlike in the single-character overload, start may equal the length, so an empty sub is
    // found at the very end.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    const auto pos = m_str.find(ViewType(sub), static_cast<std::size_t>(start));
    return pos == StringType::npos ? -1 : static_cast<int>(pos);
}

template <typename T>
int CStringT<T>::ReverseFind(T ch) const
{
    const auto pos = m_str.rfind(ch);
    return pos == StringType::npos ? -1 : static_cast<int>(pos);
}

template <typename T>
int CStringT<T>::FindOneOf(PCXSTR charSet) const
{
    for (std::size_t i = 0; i < m_str.size(); ++i)
        if (InSet(m_str[i], charSet))
            return static_cast<int>(i);
    return -1;
}

template <typename T>
int CStringT<T>::Replace(T oldCh, T newCh)
{
    int n = 0;
    for (auto& c : m_str)
        if (c == oldCh) {
            c = newCh;
            ++n;
        }
    return n;
}

template <typename T>
int CStringT<T>::Replace(PCXSTR oldText, PCXSTR newText)
{
    const std::size_t oldLen = Length(oldText);
    // An empty search text would match without moving pos forward, and the loop below would not
    // end.
    if (oldLen == 0)
        return 0;
    const ViewType from(oldText, oldLen);
    const ViewType to(newText ? newText : EmptyText());
    // The result is built apart and m_str stays unchanged until the swap, so oldText and newText
    // may point into this string.
    StringType out;
    int n = 0;
    std::size_t pos = 0;
    while (true) {
        const auto hit = m_str.find(from, pos);
        if (hit == StringType::npos)
            break;
        out.append(m_str, pos, hit - pos);
        out.append(to);
        // The search goes on behind the match and not in the inserted text, so matches do not
        // overlap: replacing "aa" by "b" in "aaa" gives "ba" and returns 1.
        pos = hit + oldLen;
        ++n;
    }
    if (n) {
        out.append(m_str, pos, StringType::npos);
        m_str.swap(out);
    }
    return n;
}

template <typename T>
int CStringT<T>::Remove(T ch)
{
    const auto before = m_str.size();
    std::erase(m_str, ch);
    return static_cast<int>(before - m_str.size());
}

template <typename T>
int CStringT<T>::Insert(int index, T ch)
{
    // An index out of range moves to the nearest end: -3 inserts at the front, and 99 appends to a
    // short string.
    index = std::clamp(index, 0, GetLength());
    m_str.insert(static_cast<std::size_t>(index), 1, ch);
    return GetLength();
}

template <typename T>
int CStringT<T>::Insert(int index, PCXSTR text)
{
    index = std::clamp(index, 0, GetLength());
    if (text)
        m_str.insert(static_cast<std::size_t>(index), text);
    return GetLength();
}

template <typename T>
int CStringT<T>::Delete(int index, int count)
{
    if (index < 0)
        index = 0;
    // erase throws for a position past the end, so such an index leaves the text as it is. A count
    // that runs past the end is cut by erase.
    if (count > 0 && index < GetLength())
        m_str.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
    return GetLength();
}

template <typename T>
CStringT<T>& CStringT<T>::Append(PCXSTR text, int length)
{
    if (text && length > 0)
        m_str.append(text, static_cast<std::size_t>(length));
    return *this;
}

template <typename T>
void CStringT<T>::Truncate(int length)
{
    // resize would pad a longer length with zeros, so only a real shortening gets through.
    if (length >= 0 && length < GetLength())
        m_str.resize(static_cast<std::size_t>(length));
}

template <typename T>
CStringT<T>& CStringT<T>::Trim()
{
    return TrimRight().TrimLeft();
}

template <typename T>
CStringT<T>& CStringT<T>::Trim(T ch)
{
    return TrimRight(ch).TrimLeft(ch);
}

template <typename T>
CStringT<T>& CStringT<T>::Trim(PCXSTR chars)
{
    return TrimRight(chars).TrimLeft(chars);
}

template <typename T>
CStringT<T>& CStringT<T>::TrimLeft()
{
    std::size_t i = 0;
    while (i < m_str.size() && IsSpace(m_str[i]))
        ++i;
    m_str.erase(0, i);
    return *this;
}

template <typename T>
CStringT<T>& CStringT<T>::TrimLeft(T ch)
{
    std::size_t i = 0;
    while (i < m_str.size() && m_str[i] == ch)
        ++i;
    m_str.erase(0, i);
    return *this;
}

template <typename T>
CStringT<T>& CStringT<T>::TrimLeft(PCXSTR chars)
{
    std::size_t i = 0;
    while (i < m_str.size() && InSet(m_str[i], chars))
        ++i;
    m_str.erase(0, i);
    return *this;
}

template <typename T>
CStringT<T>& CStringT<T>::TrimRight()
{
    std::size_t n = m_str.size();
    // Walking backwards by bytes works for narrow text, because 936 trail bytes start at 0x40,
    // above the values IsSpace accepts.
    while (n > 0 && IsSpace(m_str[n - 1]))
        --n;
    m_str.resize(n);
    return *this;
}

template <typename T>
CStringT<T>& CStringT<T>::TrimRight(T ch)
{
    std::size_t n = m_str.size();
    while (n > 0 && m_str[n - 1] == ch)
        --n;
    m_str.resize(n);
    return *this;
}

template <typename T>
CStringT<T>& CStringT<T>::TrimRight(PCXSTR chars)
{
    std::size_t n = m_str.size();
    while (n > 0 && InSet(m_str[n - 1], chars))
        --n;
    m_str.resize(n);
    return *this;
}

template <typename T>
CStringT<T>& CStringT<T>::MakeUpper()
{
    MapSingleChars(m_str, ToUpper<T>);
    return *this;
}

template <typename T>
CStringT<T>& CStringT<T>::MakeLower()
{
    MapSingleChars(m_str, ToLower<T>);
    return *this;
}

template <typename T>
CStringT<T>& CStringT<T>::MakeReverse()
{
    if constexpr (std::is_same_v<T, char>) {
        // Reverses characters, not bytes: a double-byte character of 936 stays whole.
        std::vector<std::size_t> starts;
        // Each character ends where the next one starts. For 0x41 0xB0 0xA1 0x42 the starts are 0,
        // 1 and 3, and the loop below writes 0x42, then 0xB0 0xA1, then 0x41.
        for (std::size_t i = 0; i < m_str.size(); i += IsDBCSLeadByte(static_cast<BYTE>(m_str[i])) && i + 1 < m_str.size() ? 2 : 1)
            starts.push_back(i);
        StringType out;
        out.reserve(m_str.size());
        for (std::size_t k = starts.size(); k-- > 0;) {
            const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : m_str.size();
            out.append(m_str, starts[k], end - starts[k]);
        }
        m_str.swap(out);
    } else {
        std::reverse(m_str.begin(), m_str.end());
    }
    return *this;
}

template <typename T>
typename CStringT<T>::PXSTR CStringT<T>::GetBuffer()
{
    return m_str.data();
}

template <typename T>
typename CStringT<T>::PXSTR CStringT<T>::GetBuffer(int minLength)
{
    // The extra room is zero-filled so ReleaseBuffer(-1) finds the end.
    if (minLength > GetLength())
        m_str.resize(static_cast<std::size_t>(minLength), T(0));
    // A minLength no larger than the text changes nothing. Until ReleaseBuffer runs, the size of
    // m_str includes the zero fill.
    return m_str.data();
}

template <typename T>
typename CStringT<T>::PXSTR CStringT<T>::GetBufferSetLength(int length)
{
    // Unlike GetBuffer(int), this also cuts a longer text. A negative length counts as 0.
    m_str.resize(static_cast<std::size_t>(std::max(length, 0)), T(0));
    return m_str.data();
}

template <typename T>
void CStringT<T>::ReleaseBuffer(int newLength)
{
    if (newLength < 0) {
        // If the buffer was filled without leaving a zero in it, the full size stays.
        const auto zero = m_str.find(T(0));
        if (zero != StringType::npos)
            m_str.resize(zero);
    } else if (static_cast<std::size_t>(newLength) <= m_str.size()) {
        m_str.resize(static_cast<std::size_t>(newLength));
    }
}

template <typename T>
typename CStringT<T>::StringType CStringT<T>::FormatList(PCXSTR format, const platform::FormatArg* args,
                                                         std::size_t count)
{
    // Both engines take a view, which cannot be built from null.
    if (!format)
        return {};
    if constexpr (std::is_same_v<T, char16_t>)
        return platform::FormatWide(format, args, count);
    else
        return platform::FormatNarrow(format, args, count);
}

// The member bodies are in this source file, so both types are instantiated here for other sources
// to link against.
template class CStringT<char16_t>;
template class CStringT<char>;
