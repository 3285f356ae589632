/*
 * Turns a report request into SQL condition text and a matching list of arguments. A report adds
 * its conditions to a filter, puts Sql() after a statement that already has a WHERE, prepares it,
 * and then calls Bind to fill the parameters. Text and arguments grow together in the same order,
 * and that order is all that ties a value to its place.
 */
#include "commands/ReportFilters.h"

#include "commands/RequestRules.h"
#include "store/SqlText.h"

#include <charconv>
#include <optional>
#include <utility>

namespace msbd {

bool ReadReportPeriod(const Request& req, std::string* from, std::string* to, std::string* error)
{
    // from is stored before to_on is checked, so a bad to_on returns false with *from already
    // filled.
    for (auto [key, out] : {std::pair{"from_on", from}, std::pair{"to_on", to}}) {
        std::optional<std::string> day = NormalizeDay(req.Text(key));
        if (!day) {
            *error = "日期格式不正确：" + req.Text(key);
            return false;
        }
        *out = *day;
    }
    return true;
}

bool ReadIdList(const Json::Value& list, std::string* jsonArray)
{
    if (!list.isArray())
        return false;
    std::string out = "[";
    for (const Json::Value& item : list) {
        std::int64_t id = 0;
        if (item.isString()) {
            const std::string text = Trim(item.asString());
            // from_chars takes a minus sign but no plus, so a leading plus is stepped over here.
            // The ptr != end test below refuses trailing characters such as "12a".
            const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
            const char* end = text.data() + text.size();
            const auto [ptr, ec] = std::from_chars(begin, end, id);
            if (begin == end || ec != std::errc() || ptr != end)
                return false;
        } else if (item.isInt64()) {
            id = item.asInt64();
        } else {
            return false;
        }
        if (id > static_cast<std::int64_t>(kMaxMagnitude) || id < -static_cast<std::int64_t>(kMaxMagnitude))
            return false;
        // For the first id out is still "[", size 1, so no comma is written: 3 and "4" give [3,4],
        // an empty list gives [].
        out += (out.size() > 1 ? "," : "") + std::to_string(id);
    }
    *jsonArray = out + "]";
    return true;
}

void ReportFilter::Add(std::string_view condition)
{
    m_sql += " AND ";
    m_sql += condition;
}

void ReportFilter::Add(std::string_view condition, std::int64_t value)
{
    Add(condition);
    m_args.emplace_back(value);
}

void ReportFilter::Add(std::string_view condition, std::string value)
{
    Add(condition);
    m_args.emplace_back(std::move(value));
}

bool ReportFilter::AddPeriod(const Request& req, std::string_view column, std::string* error)
{
    std::string from, to;
    if (!ReadReportPeriod(req, &from, &to, error))
        return false;
    // Bill dates are days, or days and a time of day: compared as they stand, so that the
    // column's index serves the period.
    if (!from.empty())
        Add(std::string(column) + " >= ?", from);
    // The upper bound is the next day, exclusive: with to_on the 31st, a bill at 18:20 that day
    // still counts, while "<=" against the bare day would drop it, as the longer text sorts after
    // it.
    if (!to.empty())
        Add(std::string(column) + " < ?", DayAfter(to));
    return true;
}

void ReportFilter::AddPartner(Database& db, const Request& req, std::string_view column)
{
    const std::int64_t companyId = req.Int("company_id");
    if (companyId > 0) {
        Add(std::string(column) + " = ?", companyId);
        return;
    }
    const std::string text = Trim(req.Text("strcmp"));
    if (text.empty())
        return;
    const std::string in = std::string(column) + " IN (SELECT id FROM companies WHERE is_del = 0 AND ";
    if (db.QueryInt("SELECT 1 FROM companies WHERE is_del = 0 AND name = ? LIMIT 1", text)) {
        Add(in + "name = ?)", text);
        return;
    }
    // One parameter used five times: numbered, so that later plain "?" follow it.
    const std::string p = "?" + std::to_string(m_args.size() + 1) + " ESCAPE '\\'";
    // With two period arguments stored, p uses ?3; the single LikeContains value fills all five
    // places and the next plain "?" becomes ?4.
    Add(in + "(name LIKE " + p + " OR pinyin LIKE " + p + " OR linkman LIKE " + p + " OR tel LIKE " + p +
            " OR mobile LIKE " + p + "))",
        LikeContains(text));
}

void ReportFilter::AddCategory(std::int64_t ptypeId, std::string_view productColumn)
{
    if (ptypeId <= 1)
        return;
    // UNION, not UNION ALL, drops ids already found, so a loop among pid links cannot recurse
    // forever.
    Add(std::string(productColumn) +
            " IN (SELECT id FROM products WHERE ptype_id IN (WITH RECURSIVE sub(id) AS (SELECT ?"
            " UNION SELECT t.id FROM ptypes AS t JOIN sub ON t.pid = sub.id) SELECT id FROM sub))",
        ptypeId);
}

void ReportFilter::Bind(Statement& st) const
{
    int index = 0;
    for (const auto& arg : m_args) {
        ++index;
        if (const auto* number = std::get_if<std::int64_t>(&arg))
            st.Bind(index, *number);
        else
            st.Bind(index, std::get<std::string>(arg));
    }
}

} // namespace msbd
