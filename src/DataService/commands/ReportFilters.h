#pragma once
// Conditions that the sales, purchase and profit reports share: the period, the
// partner and the product category. Every value the caller sends is bound, never
// written into the statement.
#include "commands/Request.h"
#include "store/Database.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace msbd {

class ReportFilter {
  public:
    // " AND <condition>"; its parameters are plain "?", bound in the order added, so
    // the statement holds no other parameter before the filter's text.
    void Add(std::string_view condition);
    void Add(std::string_view condition, std::int64_t value);
    void Add(std::string_view condition, std::string value);

    // from_on / to_on on a date column, both days included; an empty date is no bound.
    // False with a Chinese message when a date is not a year-month-day date.
    bool AddPeriod(const Request& req, std::string_view column, std::string* error);
    // company_id above 0 names the partner; otherwise a non-empty strcmp matches
    // partners as the partner list does (exactly one's name: that name alone; else
    // name, pinyin, contact, tel or mobile holding the text).
    void AddPartner(Database& db, const Request& req, std::string_view column);
    // A category and its whole sub-tree; 0 or less and the root are no bound.
    void AddCategory(std::int64_t ptypeId, std::string_view productColumn);

    const std::string& Sql() const { return m_sql; }
    // Binds the parameters, starting at 1.
    void Bind(Statement& st) const;

  private:
    std::string m_sql;
    std::vector<std::variant<std::int64_t, std::string>> m_args;
};

// A JSON list of ids (integers or integer texts) as the JSON text of an integer array,
// for json_each; false for anything else (a list of another kind, an id past the ids' range).
bool ReadIdList(const Json::Value& list, std::string* jsonArray);

// The request's from_on / to_on as days (NormalizeDay; blank = no bound); false with
// the message for a text that is no date.
bool ReadReportPeriod(const Request& req, std::string* from, std::string* to, std::string* error);

} // namespace msbd
