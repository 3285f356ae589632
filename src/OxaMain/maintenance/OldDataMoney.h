// What the money-flow steps share: one converted `funds` row and its
// statement (the accounts the rows keep are olddata::KeptAccounts).
#pragma once

#include "maintenance/OldDataText.h"

#include <platform/CString.h>
#include <platform/CppSQLite3.h>

class COXAUpdateDlg;

namespace olddata {

// One money row as msbd books it: money into the account in in_amt, out of it
// in out_amt, the rows of one bill sharing md.
struct FundRow {
    long long id = 0;
    CString md;
    CString optOn;
    CString code;
    long long companyId = 0;
    long long acctId = 1;
    long long projectId = 0;
    int tye = 0;
    double inAmt = 0.0;
    double outAmt = 0.0;
    CString remark;
    CString createAt;
    CString reviseAt;
};

// The INSERT of the row: texts as literals, amounts with the money places,
// the sync guid FundGuid of its number and id.
CString FundInsert(const COXAUpdateDlg& dlg, const FundRow& row);

// The sync guid of a converted journal row: the digest of its number and its
// own id (the rows of one entry share the number and the AccountID).
CString FundGuid(const CString& strCode, long long fid);

// What every journal row carries over as it is: its own id (FID), number, date,
// description and account; stamped today.
FundRow JournalFields(CppSQLite3Query& q, const KeptAccounts& accounts, const CString& strToday);

// The income and expense item a row keeps: ids 20 and 21 stay reserved for
// the two transfer items, so another item of those ids moved to 10000, 10001.
long long ItemIdOf(long long oldId, const CString& strName);

} // namespace olddata
