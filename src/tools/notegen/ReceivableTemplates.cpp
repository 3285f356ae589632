/*
 * Describes the receivables and the payables report as data and hands both to ShipMoneyReports,
 * which makes and ships the templates; the two differ only in note type and file.
 */
#include "ReceivableTemplates.h"

#include "MoneyReportTemplates.h"
#include "TemplateBuilder.h"

namespace notegen {

using namespace platform::kits::print;

namespace {

constexpr NoteAlign L = NoteAlign::Left, C = NoteAlign::Center, R = NoteAlign::Right;

// A4 upright, 30 partners a page: the period on one line; each partner's four amounts.
ReportSheet PartnerReport(const char* noteType, const char* file)
{
    // The heads sit one row above the first line, 390 - 70 = 320, and the widths add up to 1900.
    // In the last list the first code names the column a sum stands under, so it must match a
    // column's code.
    return {noteType,
            file,
            NOTE_PORTRAIT,
            {390, 70, 30},
            {{"BillSdt", 0, 265, 200, 560}, {"BillEdt", 950, 265, 200, 560}},
            {320, 10, 50, 5, 90},
            {{"RowNo", 120, C},
             {"CompanyName", 580, L},
             {"InitAmount", 300, R},
             {"AddAmount", 300, R},
             {"GetAmount", 300, R},
             {"Balance", 300, R}},
            {{"InitAmount", "SumInitAmount"},
             {"AddAmount", "SumAddAmount"},
             {"GetAmount", "SumGetAmount"},
             {"Balance", "SumBalance"}}};
}

} // namespace

void AddReceivableTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing)
{
    ShipMoneyReports({PartnerReport("应收欠款报告", "RecBill.ndf"), PartnerReport("应付欠款报告", "PayBill.ndf")}, read,
                     shipped, missing);
}

} // namespace notegen
