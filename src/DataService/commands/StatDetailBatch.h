#pragma once
// The detail of every product of the sales or purchase statistics in one reply,
// put together from the period's bills, their lines and the lines' products read
// apart: the one statement over every line joined to its bill, partner and
// product and sorted whole costs several times as much for a busy year.
#include "commands/ReportFilters.h"
#include "store/Database.h"
#include "store/ResultSet.h"

#include <string>
#include <vector>

namespace msbd {

// A column of a detail line: its name, its SQL over i (the line), b (its bill),
// c (the bill's partner) or p (the product), and which of them it reads.
struct DetailColumn {
    enum Part { Line, Bill, Product };
    Part part;
    std::string name;
    std::string sql;
};

// The bill and line tables of the family.
struct DetailTables {
    const char* bills;  // sales / purs
    const char* items;  // saleitems / puritems
    const char* billId; // the line's column naming its bill
};

// "flds" and "rows" of the live lines (live bills of kind 1 and 2) of billFilter's
// bills that lineFilter keeps, exactly as
//   SELECT <columns> FROM <lines> JOIN <bills> LEFT JOIN products, companies
//   WHERE ... ORDER BY p.pinyin, p.name, i.product_id, b.opt_on, b.code, i.id
// writes them. The filters bind "b." columns, lineFilter "i." ones too. False, out
// untouched, where a read fails or a line's bill or product is no integer id: the
// caller runs that statement then.
bool WriteDetailBatchText(Database& db, const DetailTables& t, const std::vector<DetailColumn>& columns,
                          const ReportFilter& billFilter, const ReportFilter& lineFilter, ReplyText& out);

} // namespace msbd
