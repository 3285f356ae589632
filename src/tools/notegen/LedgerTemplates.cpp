#include "LedgerTemplates.h"

#include "MoneyReportTemplates.h"

namespace notegen {

using namespace platform::kits::print;

namespace {

constexpr NoteAlign L = NoteAlign::Left, C = NoteAlign::Center, R = NoteAlign::Right;

// A4 upright, 30 lines a page: the partner on one line, the period on the next; line 1
// the opening balance, then each bill with its date, number, summary, what it added,
// what was settled and the balance after it; the sums and the closing balance under
// their columns.
ReportSheet Ledger(const char* noteType, const char* file)
{
    return {noteType,
            file,
            NOTE_PORTRAIT,
            {445, 70, 30},
            {{"CompanyName", 0, 265, 260, 1100}, {"BillSdt", 0, 320, 200, 560}, {"BillEdt", 950, 320, 200, 560}},
            {375, 10, 50, 5, 90},
            {{"RowNo", 120, C},
             {"BillDate", 260, C},
             {"BillCode", 400, L},
             {"Note", 420, L},
             {"OweAmount", 240, R},
             {"InAmount", 240, R},
             {"Amount", 220, R}},
            {{"OweAmount", "SumOweAmount"}, {"InAmount", "SumInAmount"}, {"Amount", "SumAmount"}}};
}

} // namespace

void AddLedgerTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing)
{
    for (const ReportSheet& r : {Ledger("应收欠款明细", "RecItemBill.ndf"), Ledger("应付欠款明细", "PayItemBill.ndf")}) {
        const QString type = QString::fromUtf8(r.noteType);
        ShipBoth(shipped, r.file, type, BuildReportSheet(r, read(type), missing));
    }
    missing.removeDuplicates();
}

} // namespace notegen
