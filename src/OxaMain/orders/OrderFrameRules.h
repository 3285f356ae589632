// The order entry screen's plain rules: the order date read from a stored text,
// the date rule that keeps, restores or renews the bill code, and the number of
// grid rows that fit the screen.
#pragma once

#include "framework/BillDateRule.h"
#include "framework/StoredDate.h"

#include <platform/CRuntime.h>
#include <platform/CString.h>
#include <platform/Time.h>

#include <algorithm>

namespace orderframe {

// The stored order date with its own year (framework/StoredDate.h).
inline CTime DateFromOrderText(const CString& strText)
{
    return storeddate::DateFromStoredText(strText);
}

// The date rule is the bill screens' shared one (framework/BillDateRule.h).
using billdate::ApplyDateRule;
using billdate::CodeStep;
using billdate::DateStep;
using billdate::DateText;

// Rows of 22 pixels under the header that fit above the bottom rows, at least 11.
inline int VisibleRows(int nClientBottom, int nHeaderHeight)
{
    return std::max(11, (nClientBottom - 108 - 80 - nHeaderHeight) / 22);
}

} // namespace orderframe
