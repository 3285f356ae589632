// The product lists' key filter and the window of the paged list.
#pragma once

#include <platform/CString.h>

namespace mvbll::products {

// A key matches when the name, code or search code contains it; parameter n is
// bound to LikeContains(key), so "%" and "_" match literally. The columns are
// those of the table named by prefix ("p." in a join).
inline CString KeyMatch(int n, const CString& prefix = {})
{
    CString text;
    text.Format(u"(%sProductName LIKE ?%d ESCAPE '\\' OR %sProductCode LIKE ?%d ESCAPE '\\' OR "
                u"%sSearchCode LIKE ?%d ESCAPE '\\')",
                prefix, n, prefix, n, prefix, n);
    return text;
}

struct PageWindow {
    int pageCount = 1;
    int page = 1;     // the asked page, brought back to the last one
    int size = 1;
    int firstRow = 0; // the rows read start here
};

// Pages of size rows over total rows (one page when there are none). A page
// beyond the last reads the last; one below 1 stays as asked and reads from the
// start. A size below 1 counts as 1, so no caller divides by zero.
inline PageWindow PageOf(int total, int size, int page)
{
    PageWindow w;
    w.size = size < 1 ? 1 : size;
    w.pageCount = total <= 0 ? 1 : (total + w.size - 1) / w.size;
    w.page = page > w.pageCount ? w.pageCount : page;
    const long long first = (static_cast<long long>(w.page) - 1) * w.size;
    w.firstRow = first < 0 ? 0 : static_cast<int>(first);
    return w;
}

} // namespace mvbll::products
