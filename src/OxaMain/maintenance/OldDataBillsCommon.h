// What the three bill steps write alike: the money
// row the service's bill writer books for an amount paid or a deposit, the
// placeholder of a product a line names but the ledger lost, and the sales and
// purchase bills with their lines (one family each).
#pragma once

#include "maintenance/OldDataText.h"

#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/CppSQLite3.h>

#include <set>

class COXAUpdateDlg;

namespace olddata::bills {

// An id in decimal, as digests and money keys take it.
CString IdText(long long value);

// The highest id of the old money journal (0 without one): the money rows of
// the bills take ids above it, so the journal's own rows keep theirs.
long long LastJournalId(CppSQLite3DB& db);

// One row of `funds` as the service's bill writer books it.
struct MoneyRow {
    CString md; // "sale:<id>", "pur:<id>", "sorder:<id>"
    CString optOn, code, remark;
    long long companyId = 0;
    long long acctId = 1;
    long long projectId = 0;
    int tye = 0;
    double amount = 0.0; // in positive, out negative
};
// Appends the row's INSERT (nothing for an amount that moves no money); the
// amount is written with strFormat, as the bill's own paid amount.
void AppendMoneyRow(CStringArray& arrSql, const MoneyRow& row, long long lastJournalId, const CString& strFormat);

// A deleted product under the line's product id, from the line's own copies,
// unless the list already made one with that id.
void AppendPlaceholderProduct(CStringArray& arrSql, long long productId, const CString& strName, const CString& strCode,
                              const CString& strUnit, const CString& strUnit2, double ratio);

// The sales or the purchase family of old tables and new ones.
struct BillFamily {
    const char16_t* oldBills;   // SaleBills
    const char16_t* oldItems;   // SaleBillItems
    const char16_t* oldId;      // SaleID
    const char16_t* oldItemId;  // SaleItemID
    const char16_t* table;      // sales
    const char16_t* itemTable;  // saleitems
    const char16_t* billColumn; // sale_id
    const char16_t* moneyKey;   // "sale:"
    long long projectId;        // the built-in item the bills' money is booked to
    int moneySign;              // +1 money in on a sale, -1 out on a purchase
    bool isSales;               // user_id and sorder_id columns
};
const BillFamily& SalesFamily();
const BillFamily& PurchaseFamily();

// The family's bills (every one but the opening-arrears bills, IsSystem 1),
// each with its money row, then the lines of those bills. nAdminId stands in
// for a sale's operator 0. Throws CppSQLite3Exception on a database error.
void AppendBills(COXAUpdateDlg& dlg, CppSQLite3DB& db, CStringArray& arrSql, const BillFamily& f, long long nAdminId);

} // namespace olddata::bills
