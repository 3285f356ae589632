/*
 * Builds a SELECT list from a caller's comma-separated field text. SelectList splits the text,
 * lets ParseIfNull recognise the one function form it accepts, and looks every column up with
 * Find; the SQL expression comes from the ViewColumn, while the caller supplies only an alias that
 * has passed IsIdentifier. The first item that can't be resolved ends the work with a message.
 */
#include "store/QueryView.h"

#include "store/SqlText.h"

#include <cctype>

namespace msbd {

namespace {

bool IsIdentifier(std::string_view s)
{
    // The cast matters: the ctype functions are undefined for negative char values, which UTF-8
    // bytes can be.
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0])))
        return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Splits at commas outside parentheses.
std::vector<std::string> SplitItems(std::string_view flds)
{
    std::vector<std::string> items;
    std::string current;
    int depth = 0;
    for (char c : flds) {
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        // A comma inside parentheses belongs to the item, so ifnull(tel, '') stays in one piece
        // for ParseIfNull.
        if (c == ',' && depth == 0) {
            items.push_back(Trim(current));
            current.clear();
        } else {
            current += c;
        }
    }
    items.push_back(Trim(current));
    return items;
}

// ifnull(col, "") as alias  /  ifnull(col,'') as alias
bool ParseIfNull(const std::string& item, std::string* column, std::string* alias)
{
    std::string lower = Lower(item);
    if (lower.rfind("ifnull(", 0) != 0)
        return false;
    size_t close = item.find(')');
    if (close == std::string::npos)
        return false;
    // For ifnull(Tel, "") as phone, close is 14 and the 7 characters from 7 are Tel, "" with the
    // comma at 3; rest becomes "as phone".
    std::string inside = item.substr(7, close - 7);
    size_t comma = inside.find(',');
    if (comma == std::string::npos)
        return false;
    std::string col = Trim(inside.substr(0, comma));
    std::string fallback = Trim(inside.substr(comma + 1));
    if (fallback != "\"\"" && fallback != "''")
        return false;
    std::string rest = Trim(item.substr(close + 1));
    std::string restLower = Lower(rest);
    // The size test comes before rest[2] is read; the space it demands keeps "asphone" from
    // passing as an alias.
    if (restLower.rfind("as", 0) != 0 || rest.size() < 3 || !std::isspace(static_cast<unsigned char>(rest[2])))
        return false;
    std::string name = Trim(rest.substr(2));
    if (!IsIdentifier(col) || !IsIdentifier(name))
        return false;
    *column = col;
    *alias = name;
    return true;
}

}  // namespace

const ViewColumn* QueryView::Find(std::string_view name) const
{
    for (const auto& c : m_columns)
        if (SameIdentifier(c.name, name))
            return &c;
    // A match points into m_columns, so it must not outlive the view.
    return nullptr;
}

bool QueryView::SelectList(std::string_view flds, std::string_view defaults, std::string* out,
                           std::string* error) const
{
    std::string list = Trim(flds);
    if (list.empty())
        list = std::string(defaults);
    std::string select;
    for (const std::string& item : SplitItems(list)) {
        if (item.empty())
            continue;
        std::string column, alias;
        std::string expr;
        if (ParseIfNull(item, &column, &alias)) {
            const ViewColumn* c = Find(column);
            if (!c) {
                if (error)
                    *error = "未知的字段：" + column;
                return false;
            }
            // The fallback is written with single quotes whichever form came in, since double
            // quotes mark an identifier in SQL.
            expr = "ifnull(" + std::string(c->expr) + ", '')";
        } else {
            std::string name = item;
            size_t dot = name.find('.');
            // The table part is dropped without being compared to anything, and the alias is the
            // part after the dot.
            if (dot != std::string::npos && IsIdentifier(name.substr(0, dot)))
                name = name.substr(dot + 1);
            const ViewColumn* c = IsIdentifier(name) ? Find(name) : nullptr;
            if (!c) {
                if (error)
                    *error = "未知的字段：" + item;
                return false;
            }
            expr = std::string(c->expr);
            alias = name;
        }
        if (!select.empty())
            select += ", ";
        select += expr + " AS \"" + alias + "\"";
    }
    // Empty items are skipped, so a list such as "," gets here with nothing selected.
    if (select.empty()) {
        if (error)
            *error = "没有要查询的字段";
        return false;
    }
    *out = select;
    return true;
}

}  // namespace msbd
