#pragma once
// Result sets as the client reads them: "flds" (column names as SQLite reports them)
// and "rows" (arrays of typed cells: integers, reals, texts, null).
#include "store/Database.h"

#include <json/value.h>

namespace msbd {

Json::Value CellValue(const Statement& st, int column);
// Steps through the statement; false when it failed (error recorded in the database).
bool WriteResultSet(Statement& st, Json::Value& reply);
// The first row's columns as top-level members of the reply; false when there is no row.
bool WriteRecord(Statement& st, Json::Value& reply);
// Every row as an object of its columns (a bill's "items").
Json::Value RowObjects(Statement& st);

}  // namespace msbd
