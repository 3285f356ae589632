/*
 * Supplies the scenarios with the store's side of a comparison, read through CMVGetJsonData, and
 * with the grid's side as cell texts. The store reads run inside person.OnGui and fill locals
 * captured by reference, which are complete when OnGui returns. A failed read leaves the empty
 * value (no lines, null, id 0) and does not fail the test here, so the caller has to check for it.
 */
#include "ReceivablesProfitSteps.h"

#include "BillSteps.h"
#include "BooksSteps.h"
#include "ReportSteps.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/Utils.h"

#include <platform/kits/Grid.h>

#include <cmath>
#include <cstdio>

namespace oxa::scenario::recprofit {

std::string Money(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The difference must be strictly below kFen: 10.00 and 10.004 are near, 10.00 and 10.01 are not.
bool Near(double a, double b) { return std::abs(a - b) < kFen; }

std::vector<OwedLine> StoredOwed(Driver& person, bool payable)
{
    std::vector<OwedLine> lines;
    person.OnGui([&] {
        CMVGetJsonData client;
        Json::Value reply;
        const BOOL read = payable ? client.ReportPayableStat(0, MonthStart(), Today(), CString(), reply)
                                  : client.ReportReceivableStat(0, MonthStart(), Today(), CString(), reply);
        if (!read)
            return;
        // Cells are found by field name, and the values must follow the order of OwedLine's
        // fields. Only the settled column depends on the report.
        for (const Json::Value& row : ReplyRows(reply))
            lines.push_back({JsonInt(books::Cell(reply, row, "company_id")),
                             JsonText(books::Cell(reply, row, "company_name")),
                             JsonReal(books::Cell(reply, row, "init_amt")), JsonReal(books::Cell(reply, row, "incr_amt")),
                             JsonReal(books::Cell(reply, row, payable ? "paya_amt" : "rece_amt"))});
    });
    return lines;
}

Json::Value StoredFundStat(Driver& person)
{
    Json::Value reply;
    person.OnGui([&] {
        if (!CMVGetJsonData().ReportFundStat(MonthStart(), Today(), reply))
            reply = Json::Value();
    });
    return reply;
}

int RecordId(Driver& person, const CString& table, const CString& name)
{
    int id = 0;
    person.OnGui([&] {
        Json::Value record;
        if (CMVGetJsonData().ReadRecord(table, 0, name, u"id", record))
            id = JsonInt(JsonMember(record, "id"));
    });
    return id;
}

std::vector<CString> ColumnTexts(HWND grid, long col, long first, long untilCol)
{
    std::vector<CString> texts;
    // The row bound is tested before the cell is read. A cell that is empty in col alone still
    // adds its text, so texts[i] belongs to row first + i.
    for (long row = first; row <= SSGetMaxRows(grid) && !CUtils::GetCellText(grid, untilCol, row).IsEmpty(); ++row)
        texts.push_back(CUtils::GetCellText(grid, col, row));
    return texts;
}

void ClickCell(Driver& person, HWND grid, long col, long row)
{
    person.Click(grid, bills::CellCentre(person, grid, col, row));
}

} // namespace oxa::scenario::recprofit
