#include "store/ResultSet.h"

#include <sqlite3.h>

namespace msbd {

Json::Value CellValue(const Statement& st, int column)
{
    switch (st.ColumnType(column)) {
    case SQLITE_INTEGER:
        return Json::Value(Json::Int64(st.Int(column)));
    case SQLITE_FLOAT:
        return Json::Value(st.Real(column));
    case SQLITE_NULL:
        return Json::Value(Json::nullValue);
    default:
        return Json::Value(st.Text(column));
    }
}

bool WriteResultSet(Statement& st, Json::Value& reply)
{
    Json::Value flds(Json::arrayValue);
    Json::Value rows(Json::arrayValue);
    if (!st.Valid())
        return false;
    const int columns = st.ColumnCount();
    for (int c = 0; c < columns; ++c)
        flds.append(st.ColumnName(c));
    while (st.Step()) {
        Json::Value row(Json::arrayValue);
        for (int c = 0; c < columns; ++c)
            row.append(CellValue(st, c));
        rows.append(std::move(row));
    }
    reply["flds"] = std::move(flds);
    reply["rows"] = std::move(rows);
    return true;
}

namespace {
void CopyRow(const Statement& st, Json::Value& out)
{
    const int columns = st.ColumnCount();
    for (int c = 0; c < columns; ++c)
        out[st.ColumnName(c)] = CellValue(st, c);
}
}  // namespace

bool WriteRecord(Statement& st, Json::Value& reply)
{
    if (!st.Valid() || !st.Step())
        return false;
    CopyRow(st, reply);
    return true;
}

Json::Value RowObjects(Statement& st)
{
    Json::Value rows(Json::arrayValue);
    while (st.Valid() && st.Step()) {
        Json::Value row(Json::objectValue);
        CopyRow(st, row);
        rows.append(std::move(row));
    }
    return rows;
}

}  // namespace msbd
