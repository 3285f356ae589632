#pragma once
// Result sets as the client reads them: "flds" (column names as SQLite reports them)
// and "rows" (arrays of typed cells: integers, reals, texts, null).
#include "store/Database.h"

#include <json/value.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace msbd {

// Members of a reply that a command writes as JSON text itself: a long result set as a
// tree of values costs many times its text in memory and time. The dispatcher joins
// them to the reply's other members; a refused or failed command's are dropped.
struct ReplyText {
    std::vector<std::pair<std::string, std::string>> members;  // name, JSON text
    void Clear() { members.clear(); }
    // The member's text, in place of one given before under the name.
    void Set(std::string name, std::string json)
    {
        for (auto& member : members)
            if (member.first == name) {
                member.second = std::move(json);
                return;
            }
        members.emplace_back(std::move(name), std::move(json));
    }
};

Json::Value CellValue(const Statement& st, int column);
// Steps through the statement; false when it failed (error recorded in the database).
bool WriteResultSet(Statement& st, Json::Value& reply);
// The same "flds" and "rows" written as text into out, each cell as the reply's writer
// writes that value.
bool WriteResultSetText(Statement& st, ReplyText& out);
// As text into text where the caller takes the reply so (text not null), else into the reply.
bool WriteResultSet(Statement& st, Json::Value& reply, ReplyText* text);
// One cell of the statement's current row, and a text as a JSON string, appended as
// WriteResultSetText writes them.
void AppendCellText(std::string& out, const Statement& st, int column);
void AppendQuotedText(std::string& out, std::string_view text);
// The first row's columns as top-level members of the reply; false when there is no row.
bool WriteRecord(Statement& st, Json::Value& reply);
// Every row as an object of its columns (a bill's "items").
Json::Value RowObjects(Statement& st);

}  // namespace msbd
