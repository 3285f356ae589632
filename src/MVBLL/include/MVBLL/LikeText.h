// LIKE patterns that match a caller's text literally: "%" and "_" in the text
// are not wildcards. Use with "LIKE ? ESCAPE '\'".
#pragma once

#include <platform/CString.h>

namespace mvbll {

inline CString LikeLiteral(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char16_t c = text[i];
        if (c == u'%' || c == u'_' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out;
}

inline CString LikeContains(const CString& text) { return u"%" + LikeLiteral(text) + u"%"; }
inline CString LikeStartsWith(const CString& text) { return LikeLiteral(text) + u"%"; }
inline CString LikeEndsWith(const CString& text) { return u"%" + LikeLiteral(text); }

} // namespace mvbll
