// The money reports' templates: the fund statistics "AccReportBill.ndf" (note type
// "收支统计报告") and its detail "AccReportItemBill.ndf" ("收支统计明细"), the
// statements of account "RecAccountChecking.ndf" ("应收对账单") and
// "PayAccountChecking.ndf" ("应付对账单"), and the settlement accounts'
// list "SettleAccount.ndf" ("结算账户").
#pragma once

#include "BillTemplates.h"

namespace notegen {

// Appends the five templates to shipped, in NoteFiles and BackupNoteFiles, each citing
// fields by the names of its note type; a code a list lacks goes into missing.
void AddMoneyReportTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing);

} // namespace notegen
