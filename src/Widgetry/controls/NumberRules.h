// The checks the numeric edits run on a typed character: does it keep the
// text a decimal number within its places? Shared by the number edit and the
// skinned edit's numeric mode, which differ in the text they hand in (with or
// without the selection cut out) and in which checks they run.
// t: the text looked at; c: the character; s, e: the selection.
#pragma once

#include <platform/CString.h>

namespace numberrules {

// A '-' only at the start of a text without a sign; never when positiveOnly.
bool OneMinus(const CString& t, UINT c, int s, bool positiveOnly);
// A '.' only where decimals are allowed and the text has none yet.
bool OneDot(const CString& t, UINT c, int decimals);
// Only digits, '-' and '.'; no more than decimals places after the dot, nothing
// in front of a sign.
bool Number(const CString& t, UINT c, int s, int e, int decimals);
// No more than integerDigits digits before the dot.
bool BeforeDot(const CString& t, UINT c, int s, int integerDigits);

} // namespace numberrules
