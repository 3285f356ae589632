// The receivable and payable statements. Both sides have one shape: a customer's
// balance grows with sales bills and falls with receipts, a supplier's grows with
// purchase bills and falls with payments; the other kind of bill of the same
// partner counts against it, and sale order deposits count with the sign of the
// side. Every statement binds ?1 start (or the date), ?2 end, ?3 code, ?4 name.
#pragma once

#include <MVBLL/Statements.h>

#include <platform/CString.h>
#include <platform/CppSQLite3.h>

namespace mvbll::recpay {

struct Side {
    int partnerType;       // CompanyType of the side's partners
    const char16_t* own;   // the bills that raise the balance
    const char16_t* ownId; // their key
    const char16_t* ownIn; // their notes when the remark is empty: BillType 1, else
    const char16_t* ownBack;
    const char16_t* other; // the bills of the same partner that lower it
    const char16_t* otherId;
    const char16_t* otherIn;
    const char16_t* otherBack;
    const char16_t* account;  // AccountType of the money rows
    const char16_t* amount;   // their amount column
    const char16_t* opening;  // sign of the deposits in the opening balance
    const char16_t* movement; // sign of the deposits in the money of the period
};

const Side& Receivables();
const Side& Payables();

// One row per partner: CompanyID, CompanyCode, CompanyName, InitAmount, AddAmount,
// GetAmount; code or name contains the filters (LIKE patterns).
CString ListStatement(const Side& side);
// The dated lines of the partner of that code or name.
CString ItemStatement(const Side& side);
// One row, InitAmount before ?1.
CString HeaderStatement(const Side& side);
// The partners with a balance above 0, largest first; also Balance.
CString LargestStatement(const Side& side);

// Counts the rows into count first, then answers them; the wrapper's exception passes.
CppSQLite3Query CountedRows(Statements& st, const CString& sql, long& count, const CString& start, const CString& end,
                            const CString& code, const CString& name);

// The label of a chart bar: "[name]", a name past 6 characters cut to 6 and "...".
CString ChartLabel(const CString& name);

} // namespace mvbll::recpay
