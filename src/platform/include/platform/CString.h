// CString (UTF-16 text) and CStringA (bytes), with the members the system calls.
#pragma once

#include <platform/CodePage.h>
#include <platform/Format.h>
#include <platform/Types.h>

#include <array>
#include <compare>
#include <functional>
#include <string>
#include <string_view>

// T is char16_t (CString) or char (CStringA). Conversions between the two go
// through the ANSI code page (936), as MFC's do; UTF-8 is always explicit.
template <typename T>
class CStringT {
public:
    using XCHAR = T;
    using PXSTR = T*;
    using PCXSTR = const T*;
    using YCHAR = std::conditional_t<std::is_same_v<T, char>, char16_t, char>;
    using PCYSTR = const YCHAR*;
    using StringType = std::basic_string<T>;
    using ViewType = std::basic_string_view<T>;

    // A new string is empty, never null; the text lives in m_str, so copies are independent of
    // each other.
    CStringT() = default;
    CStringT(const CStringT&) = default;
    CStringT(CStringT&&) noexcept = default;
    // Null is accepted and becomes an empty text, which the standard string would not allow.
    CStringT(PCXSTR text) : m_str(text ? text : EmptyText()) {}
    CStringT(PCXSTR text, int length);
    // A repeat of zero or less gives an empty text: (u'a', 3) is "aaa", (u'a', -1) is "".
    CStringT(T ch, int repeat = 1) : m_str(repeat > 0 ? static_cast<std::size_t>(repeat) : 0, ch) {}
    CStringT(const StringType& text) : m_str(text) {}
    CStringT(StringType&& text) noexcept : m_str(std::move(text)) {}
    // Explicit, so that a view does not turn into an owning copy unnoticed.
    explicit CStringT(ViewType text) : m_str(text) {}
    // Converting constructors: the other character type through the ANSI page.
    CStringT(PCYSTR text);
    CStringT(PCYSTR text, int length);
    CStringT(const CStringT<YCHAR>& other);

    CStringT& operator=(const CStringT&) = default;
    CStringT& operator=(CStringT&&) noexcept = default;
    CStringT& operator=(PCXSTR text) { m_str = text ? text : EmptyText(); return *this; }
    CStringT& operator=(T ch) { m_str.assign(1, ch); return *this; }
    // Builds a temporary through the converting constructor, so characters outside the ANSI page
    // may not survive the assignment.
    CStringT& operator=(PCYSTR text) { return *this = CStringT(text); }
    CStringT& operator=(const CStringT<YCHAR>& other) { return *this = CStringT(other); }

    CStringT& operator+=(const CStringT& s) { m_str += s.m_str; return *this; }
    // Appending null leaves the text as it is, unlike assigning null, which empties it.
    CStringT& operator+=(PCXSTR s) { if (s) m_str += s; return *this; }
    CStringT& operator+=(T ch) { m_str += ch; return *this; }
    CStringT& operator+=(PCYSTR s) { return *this += CStringT(s); }

    // Access
    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    T GetAt(int index) const;
    void SetAt(int index, T ch);
    // Returns a copy of the character, so text[i] = ch does not compile; use SetAt.
    T operator[](int index) const { return GetAt(index); }
    // The pointer stays owned by this object and is valid only until the text changes or the
    // object goes. Do not keep one taken from a temporary.
    operator PCXSTR() const { return m_str.c_str(); }
    PCXSTR GetString() const { return m_str.c_str(); }
    const StringType& str() const { return m_str; }
    // Gives direct write access to the underlying string, for code that works with the standard
    // type.
    StringType& str() { return m_str; }

    // Comparison (MFC: Compare is ordinal, CompareNoCase folds case)
    int Compare(PCXSTR other) const;
    int CompareNoCase(PCXSTR other) const;
    // No locale is consulted: the order is the same as Compare's.
    int Collate(PCXSTR other) const { return Compare(other); }

    // Extraction
    CStringT Left(int count) const;
    CStringT Right(int count) const;
    CStringT Mid(int first) const;
    CStringT Mid(int first, int count) const;
    CStringT SpanIncluding(PCXSTR charSet) const;
    CStringT SpanExcluding(PCXSTR charSet) const;
    // start is taken by reference, so it carries the position from one call to the next; it has to
    // be a variable kept across the loop.
    CStringT Tokenize(PCXSTR tokens, int& start) const;

    // Searching (-1 when not found)
    int Find(T ch, int start = 0) const;
    int Find(PCXSTR sub, int start = 0) const;
    int ReverseFind(T ch) const;
    int FindOneOf(PCXSTR charSet) const;

    // Changing (counts returned as MFC does)
    int Replace(T oldCh, T newCh);
    int Replace(PCXSTR oldText, PCXSTR newText);
    int Remove(T ch);
    int Insert(int index, T ch);
    int Insert(int index, PCXSTR text);
    int Delete(int index, int count = 1);
    CStringT& Append(PCXSTR text) { return *this += text; }
    CStringT& Append(PCXSTR text, int length);
    CStringT& Append(const CStringT& text) { return *this += text; }
    CStringT& AppendChar(T ch) { m_str += ch; return *this; }
    void Truncate(int length);
    // Goes through the assignment from a pointer, so null empties the text.
    void SetString(PCXSTR text) { *this = text; }
    void SetString(PCXSTR text, int length) { *this = CStringT(text, length); }

    // Trimming: white space, one character or any of a set
    CStringT& Trim();
    CStringT& Trim(T ch);
    CStringT& Trim(PCXSTR chars);
    CStringT& TrimLeft();
    CStringT& TrimLeft(T ch);
    CStringT& TrimLeft(PCXSTR chars);
    CStringT& TrimRight();
    CStringT& TrimRight(T ch);
    CStringT& TrimRight(PCXSTR chars);

    CStringT& MakeUpper();
    CStringT& MakeLower();
    CStringT& MakeReverse();

    // Buffer access: the buffer holds at least minLength characters and a zero;
    // ReleaseBuffer(-1) takes the text up to the first zero.
    PXSTR GetBuffer();
    PXSTR GetBuffer(int minLength);
    PXSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);
    void ReleaseBufferSetLength(int newLength) { ReleaseBuffer(newLength); }
    // Reserves room only; the length and content stay the same, and zero or a negative length is
    // ignored.
    void Preallocate(int length) { if (length > 0) m_str.reserve(static_cast<std::size_t>(length)); }

    // printf-style formatting; %s takes any text type.
    template <typename... Args>
    void Format(PCXSTR format, const Args&... args)
    {
        // The list holds one entry per argument, built by AsFormatArg first so that both string
        // classes are passed as views rather than copied.
        const std::array<platform::FormatArg, sizeof...(Args)> list{platform::MakeFormatArg(AsFormatArg(args))...};
        // The result is built completely before it replaces m_str, so the object may be one of its
        // own arguments: with "ab" in s, s.Format(u"%s!", s) gives "ab!".
        m_str = FormatList(format, list.data(), list.size());
    }
    template <typename... Args>
    void AppendFormat(PCXSTR format, const Args&... args)
    {
        const std::array<platform::FormatArg, sizeof...(Args)> list{platform::MakeFormatArg(AsFormatArg(args))...};
        // Here too the new piece is finished before the append, so formatting the object's own
        // text onto itself works.
        m_str += FormatList(format, list.data(), list.size());
    }

    friend bool operator==(const CStringT& a, const CStringT& b) { return a.m_str == b.m_str; }
    // Null compares equal to an empty text, here and in the ordering below.
    friend bool operator==(const CStringT& a, PCXSTR b) { return a.m_str == (b ? b : EmptyText()); }
    // The order is by character value, so upper-case ASCII sorts before lower-case and no case
    // folding takes place.
    friend std::strong_ordering operator<=>(const CStringT& a, const CStringT& b) { return a.m_str <=> b.m_str; }
    friend std::strong_ordering operator<=>(const CStringT& a, PCXSTR b) { return ViewType(a.m_str) <=> ViewType(b ? b : EmptyText()); }

    // The operators copy the left side and append to the copy, leaving both operands alone. In a
    // long loop += avoids a new string each time.
    friend CStringT operator+(const CStringT& a, const CStringT& b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(const CStringT& a, PCXSTR b) { CStringT r(a); r += b; return r; }
    // A null left side becomes an empty text through the constructor.
    friend CStringT operator+(PCXSTR a, const CStringT& b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(const CStringT& a, T b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(T a, const CStringT& b) { CStringT r(a); r += b; return r; }

private:
    // A typed zero stands in for "" because one literal cannot serve both char and char16_t. Being
    // static, it outlives every caller.
    static PCXSTR EmptyText() { static const T zero[1] = {0}; return zero; }
    static StringType FormatList(PCXSTR format, const platform::FormatArg* args, std::size_t count);
    template <typename A>
    static decltype(auto) AsFormatArg(const A& a)
    {
        // The views point into the caller's strings and carry their length. They are good only
        // while those strings live unchanged, which the single Format call guarantees. Anything
        // else is passed on by reference for MakeFormatArg to sort out.
        if constexpr (std::is_same_v<A, CStringT<char16_t>>) return std::u16string_view(a.str());
        else if constexpr (std::is_same_v<A, CStringT<char>>) return std::string_view(a.str());
        else return (a);
    }

    // The only data member. Its size is what GetLength reports, so zeros inside the text count as
    // characters.
    StringType m_str;
};

// Tells each including file to rely on a shared instantiation for these two types. A member
// declared here without a body must be defined where that instantiation is made, or linking fails.
extern template class CStringT<char16_t>;
extern template class CStringT<char>;

using CString = CStringT<char16_t>;
using CStringA = CStringT<char>;
using CStringW = CString;

template <typename T>
struct std::hash<CStringT<T>> {
    // Hashes the same text that operator== compares, so equal strings land in the same bucket and
    // keys differing only in case are distinct.
    std::size_t operator()(const CStringT<T>& s) const noexcept { return std::hash<std::basic_string<T>>{}(s.str()); }
};
