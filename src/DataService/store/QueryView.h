#pragma once
// Column lists chosen by the caller ("flds") mapped onto a fixed set of known
// columns, so that no caller text reaches the SQL as it stands. Items are trimmed;
// an item is a known column name (case-insensitive, reported as the caller wrote
// it), optionally "table.column" of the same name, or the form
// ifnull(column, "") as alias.
#include <string>
#include <string_view>
#include <vector>

namespace msbd {

struct ViewColumn {
    std::string_view name;  // the name callers ask for
    std::string_view expr;  // the SQL expression behind it
};

class QueryView {
public:
    QueryView(std::vector<ViewColumn> columns) : m_columns(std::move(columns)) {}

    // The SELECT list for flds (defaults when flds is blank), each item "expr AS "name"".
    // False with a Chinese message when an item is unknown.
    bool SelectList(std::string_view flds, std::string_view defaults, std::string* out,
                    std::string* error) const;
    const ViewColumn* Find(std::string_view name) const;

private:
    std::vector<ViewColumn> m_columns;
};

}  // namespace msbd
