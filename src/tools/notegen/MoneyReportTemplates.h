// The money reports' templates: the fund statistics "AccReportBill.ndf" (note type
// "收支统计报告") and its detail "AccReportItemBill.ndf" ("收支统计明细"), the
// statements of account "RecAccountChecking.ndf" ("应收对账单") and
// "PayAccountChecking.ndf" ("应付对账单"), and the settlement accounts'
// list "SettleAccount.ndf" ("结算账户"); and the layout of such a report, which the
// other money reports' templates share.
#pragma once

#include "BillTemplates.h"
#include "TemplateBuilder.h"

#include <cstdint>
#include <vector>

namespace notegen {

// The header of an upright report: the period on one line, the kind and item of the print on the next.
std::vector<HeaderField> PeriodAndFilterLines();
// A4 turned, 18 entries a page: the period, the kind and item of the print; one line per income or expense
// entry with its date, number, summary, partner, item and amount, the sum under the amounts.
ReportSheet EntryList(const char* noteType, const char* file);
// Each report's template into NoteFiles and BackupNoteFiles, citing by its note type's list.
void ShipMoneyReports(const std::vector<ReportSheet>& reports, const CitationReader& read,
                      std::vector<ShippedTemplate>& shipped, QStringList& missing);

// Appends the five templates to shipped, in NoteFiles and BackupNoteFiles, each citing
// fields by the names of its note type; a code a list lacks goes into missing.
void AddMoneyReportTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing);

} // namespace notegen
