// The money reports' templates: the fund statistics "AccReportBill.ndf" (note type
// "收支统计报告") and its detail "AccReportItemBill.ndf" ("收支统计明细"), the
// statements of account "RecAccountChecking.ndf" ("应收对账单") and
// "PayAccountChecking.ndf" ("应付对账单"), and the settlement accounts'
// list "SettleAccount.ndf" ("结算账户").
#pragma once

#include "BillTemplates.h"
#include "TemplateBuilder.h"

#include <cstdint>
#include <vector>

namespace notegen {

// A header field: its place from the left margin, the width of its caption and of the whole.
struct HeaderField {
    const char* code;
    int x, y, labelWidth, width;
};

// A money report's layout: shop and title, the header fields, a ruled table of one row per
// entry with the sums under their columns, the shop's address and telephone at the foot.
struct MoneyReport {
    const char* noteType;
    const char* file;
    std::int32_t orientation;
    platform::kits::print::NoteDetail detail;
    std::vector<HeaderField> header;
    TableLook table;
    std::vector<TableColumn> columns;
    std::vector<ColumnSum> sums;
};

// The report's template (the partner reports are laid out the same way), its fields cited by names; a
// code the list lacks goes into missing.
NoteTemplate BuildMoneyReport(const MoneyReport& r, const Citations& names, QStringList& missing);

// Appends the five templates to shipped, in NoteFiles and BackupNoteFiles, each citing
// fields by the names of its note type; a code a list lacks goes into missing.
void AddMoneyReportTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing);

} // namespace notegen
