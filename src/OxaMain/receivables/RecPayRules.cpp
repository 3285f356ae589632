/*
 * Settles the parts of a receipt or payment bill that need no window: captions and rights, edits
 * to the accounts grid, which rows a save accepts, and whether a bill still equals its stored
 * copy. The grid is a vector of text rows owned by the caller; the functions keep no state between
 * calls, and row numbers count from 1 while the vector counts from 0. A filled column 1 marks a
 * row as in use, and inserting, copying, deleting and placing picked accounts all rest on that
 * mark. The total and the save round amounts through the same function, so both work with the same
 * figures. ChangeSnapshot builds the JSON that CompareWithStored takes as its first argument.
 */
#include "receivables/RecPayRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/MoneyCompare.h"
#include "framework/Utils.h"

#include <platform/CRuntime.h>

#include <algorithm>
#include <cmath>

namespace recpay {

// ---- kinds and captions (the screen) ----

namespace {

// Both kinds are constants that live as long as the program, so the reference KindOf returns can
// be kept.
const BillKind kReceipt{.bReceipt = true,
                        .pszCode = u"SKD",
                        .nProjectId = 3,
                        .nPartnerPickKind = 3,
                        .nPartnerType = 1,
                        .pszOpenRight = u"2200",
                        .pszAddRight = u"2201",
                        .pszChangeRight = u"2204",
                        .pszPrintRight = u"2203",
                        .pszTitle = u"收款单",
                        .pszPartnerLabel = u"客户名称：",
                        .pszAmountLabel = u"收款金额：",
                        .pszPartnerCue = u"请直接输入客户名称",
                        .pszHistoryTitle = u"收款单查询",
                        .pszStatement = u"应收对账单",
                        .pszTemplate = u"RecAccountBill.ndf",
                        .pszPrintTitle = u"收款单打印",
                        .pszAmountVar = u"InAmount"};
const BillKind kPayment{.bReceipt = false,
                        .pszCode = u"FKD",
                        .nProjectId = 4,
                        .nPartnerPickKind = 4,
                        .nPartnerType = 2,
                        .pszOpenRight = u"2300",
                        .pszAddRight = u"2301",
                        .pszChangeRight = u"2304",
                        .pszPrintRight = u"2303",
                        .pszTitle = u"付款单",
                        .pszPartnerLabel = u"供应商名称：",
                        .pszAmountLabel = u"付款金额：",
                        .pszPartnerCue = u"请直接输入供应商名称",
                        .pszHistoryTitle = u"付款单查询",
                        .pszStatement = u"应付对账单",
                        .pszTemplate = u"PayAccountBill.ndf",
                        .pszPrintTitle = u"付款单打印",
                        .pszAmountVar = u"OutAmount"};

} // namespace

const BillKind& KindOf(bool bReceipt)
{
    return bReceipt ? kReceipt : kPayment;
}

CString SaveRight(const BillKind& kind, const CString& strBillMark)
{
    return strBillMark.IsEmpty() ? CString(kind.pszAddRight) : CString(kind.pszChangeRight);
}

CString BalanceCaption(bool bReceipt, int nPartnerType, double dBalance)
{
    CString strText;
    const bool bOwedToPartner = !bReceipt || nPartnerType == 2;
    // The wording follows the kind and the partner type, not the sign: a balance of -5 on a
    // customer's receipt reads 应收余额：-5.00.
    strText.Format(bOwedToPartner ? u"应付余额：%.02f" : u"应收余额：%.02f", dBalance);
    return strText;
}

bool NamesPartner(const CString& strText, const CString& strCue)
{
    return !strText.IsEmpty() && strText != strCue;
}

BOOL ParseBillReference(const CString& strText, BillReference& out)
{
    // Reset first, so that a failed parse leaves nothing of an earlier reference behind.
    out = BillReference();
    if (strText.IsEmpty())
        return FALSE;
    CStringArray fields;
    if (CUtils::SplitString(strText, u'|', fields) <= 0)
        return FALSE;
    out.strNumber = fields.GetAt(0);
    // Fields missing at the end stay empty: "A12|Shop" gives a number and a partner but no mark. A
    // fourth field is ignored.
    if (fields.GetSize() > 1)
        out.strPartner = fields.GetAt(1);
    if (fields.GetSize() > 2)
        out.strMark = fields.GetAt(2);
    return TRUE;
}

// ---- account rows (the account rows' events and the row operations) ----

void AccountRow::Clear()
{
    for (CString& cell : cells)
        cell.Empty();
}

namespace {

int RowsOf(const AccountRows& rows)
{
    return static_cast<int>(rows.size());
}

bool InUseAt(const AccountRows& rows, int nRow) // nRow from 1
{
    // A row outside the grid counts as free, so GrowBeforeFilling may ask for row n - 1 even when
    // the grid has a single row.
    return nRow >= 1 && nRow <= RowsOf(rows) && rows[nRow - 1].InUse();
}

// Insert and copy grow the grid first when its last rows are in use, so that
// the grid's last row stays free and nothing in use is pushed out. True when grown.
bool GrowBeforeFilling(AccountRows& rows)
{
    const int n = RowsOf(rows);
    if (!InUseAt(rows, n - 1) && !InUseAt(rows, n))
        return false;
    // At most one row is added per call: with 5 rows, a name in row 4 or row 5 gives 6.
    rows.emplace_back();
    return true;
}

double AmountOf(const AccountRow& row)
{
    return row[kColAmount].IsEmpty() ? 0.0 : _wtof(row[kColAmount]);
}

// Takes its own copy because CleanInputText works on the argument in place, and the grid must keep
// the text as typed.
CString Cleaned(CString text)
{
    CMVGetJsonData::CleanInputText(text);
    return text;
}

// What a nameless row would lose when the save passed over it.
bool HoldsValue(const AccountRow& row, int nDecimals)
{
    for (int col : {kColName, kColBankName, kColBankCode, kColRemark})
        if (!Cleaned(row[col]).IsEmpty())
            return true;
    // The amount counts after rounding: with 2 decimals 0.004 becomes "0.00" and is no value,
    // while 0.006 becomes "0.01" and is one. An id left in column 8 does not count.
    return _wtof(RoundedAmountText(AmountOf(row), nDecimals)) != 0.0;
}

} // namespace

bool EditRows(AccountRows& rows, int nRow, int nKind, int nMinRows)
{
    // The cases below index rows[nRow - 1] without a check of their own and rely on this one.
    if (nRow < 1 || nRow > RowsOf(rows))
        return false;
    switch (nKind) {
    case 1: {
        // Unless the grid grew, its last row is not written: it stays free.
        const int nFrom = GrowBeforeFilling(rows) ? RowsOf(rows) : RowsOf(rows) - 1;
        // Runs from the bottom up so that each row is read before it is overwritten. With rows 1
        // to 3 of 5 in use, an insert at row 2 copies row 3 to 4 and row 2 to 3, then clears row
        // 2; row 5 is not touched.
        for (int k = nFrom; k > nRow; --k)
            rows[k - 1] = rows[k - 2];
        rows[nRow - 1].Clear();
        return true;
    }
    case 2: {
        if (!rows[nRow - 1].InUse())
            return false;
        GrowBeforeFilling(rows);
        // Searches upwards for the first row whose upper neighbour is in use. With rows 1 to 3 of
        // 5 in use, copying row 1 stops at row 4 and writes there, all columns included.
        for (int k = RowsOf(rows); k > nRow; --k) {
            if (rows[k - 2].InUse()) {
                rows[k - 1] = rows[nRow - 1];
                return true;
            }
        }
        return false;
    }
    case 3: {
        const int n = RowsOf(rows);
        // Stays at nRow when no row is in use, which leads into the branch that only clears.
        int last = nRow;
        for (int k = n; k >= 1; --k) {
            if (rows[k - 1].InUse()) {
                last = k;
                break;
            }
        }
        // Nothing in use lies below nRow, so no row has to move up. A grid above its minimum gives
        // up its last row, unless nRow is that row.
        if (nRow >= last) {
            rows[nRow - 1].Clear();
            if (n > nMinRows && nRow < n)
                rows.pop_back();
            return false;
        }
        for (int k = nRow; k < n; ++k)
            rows[k - 1] = rows[k];
        // With a minimum of 5 and 8 rows, a last used row 7 leaves 7 rows, while a last used row 4
        // brings the grid straight back to 5.
        const int newRows = last <= nMinRows ? nMinRows : n - 1;
        rows.resize(static_cast<size_t>(newRows));
        // After the shift the last row in use stands at last - 1. Blanking from there on removes
        // what nameless rows below may have brought up with them.
        for (int k = last; k <= newRows; ++k)
            rows[k - 1].Clear();
        return true;
    }
    case 4:
        // The row stays in place as a gap. CollectRows refuses a save at such a gap while a row
        // below it still holds a value.
        rows[nRow - 1].Clear();
        return true;
    default:
        return false;
    }
}

CString RoundedAmountText(double dAmount, int nDecimals)
{
    CString format;
    // The doubled percent sign leaves a single one, so 2 decimals give the format "%0.2f", and
    // 3.14159 becomes "3.14".
    format.Format(u"%%0.%df", nDecimals);
    CString text;
    text.Format(format, dAmount);
    return text;
}

double TotalOfRows(const AccountRows& rows, int nRows, int nDecimals)
{
    double total = 0;
    const int n = std::min(nRows, RowsOf(rows));
    // Adding rounded amounts keeps the total equal to what the rows show: at 2 decimals three rows
    // of 0.004 add up to 0, not to 0.01.
    for (int i = 0; i < n; ++i)
        total += _wtof(RoundedAmountText(AmountOf(rows[i]), nDecimals));
    return total;
}

RowCollection CollectRows(const AccountRows& rows, int nRows, int nDecimals)
{
    RowCollection out;
    const int n = std::min(nRows, RowsOf(rows));
    // Drops the rows gathered so far, so that the caller gets either the whole list or a refusal
    // with its cell, and not a part of the bill.
    const auto refuse = [&out](RowRefusal why, int nRow, int nCol) {
        out.rows.clear();
        out.refusal = why;
        out.nRow = nRow;
        out.nCol = nCol;
        return out;
    };
    for (int r = 1; r <= n; ++r) {
        const AccountRow& row = rows[r - 1];
        CollectedRow one;
        one.nRow = r;
        one.strName = Cleaned(row[kColName]);
        one.strBankCode = Cleaned(row[kColBankCode]);
        one.strId = row[kColId];
        one.strRemark = Cleaned(row[kColRemark]);
        one.strAmount = Cleaned(RoundedAmountText(AmountOf(row), nDecimals));
        // Row 1 needs a name even in a blank grid; otherwise the loop would end below with no rows
        // and no refusal. Only an nRows of 0 or less, or a grid without rows, gives that result.
        if (r == 1 && one.strName.IsEmpty())
            return refuse(RowRefusal::EmptyAccount, 1, kColName);
        if (one.strName.IsEmpty()) {
            if (!one.strBankCode.IsEmpty() || HoldsValue(row, nDecimals))
                return refuse(RowRefusal::EmptyAccount, r, kColName);
            // Ending at this blank row would silently drop values further down. With rows 1 and 3
            // filled and row 2 blank, the save is refused at row 2.
            for (int below = r + 1; below <= n; ++below)
                if (HoldsValue(rows[below - 1], nDecimals))
                    return refuse(RowRefusal::EmptyAccount, r, kColName);
            break;
        }
        // Tests the rounded text, so 0.004 at 2 decimals is refused as zero although its cell is
        // not empty.
        if (money::IsZero(_wtof(one.strAmount)))
            return refuse(RowRefusal::ZeroAmount, r, kColAmount);
        if (std::fabs(AmountOf(row)) >= kAmountLimit)
            return refuse(RowRefusal::AmountTooLarge, r, kColAmount);
        out.rows.push_back(one);
    }
    return out;
}

std::vector<ChosenAccount> SplitChosenAccounts(const CString& strRecords)
{
    std::vector<ChosenAccount> out;
    int start = 0;
    const int length = strRecords.GetLength();
    // A trailing "~" leads to one more pass with start equal to length; the record cut there is
    // empty and is dropped.
    while (start <= length && length > 0) {
        int end = strRecords.Find(u'~', start);
        if (end < 0)
            end = length;
        const CString record = strRecords.Mid(start, end - start);
        if (!record.IsEmpty()) {
            ChosenAccount one;
            // Only the first two commas divide: "Shop,Bank,62,1" gives the bank account "62,1". A
            // record without a comma is all name and leaves bBank false.
            const int first = record.Find(u',');
            one.strName = first < 0 ? record : record.Left(first);
            if (first >= 0) {
                one.bBank = true;
                const int second = record.Find(u',', first + 1);
                one.strBankName = second < 0 ? record.Mid(first + 1) : record.Mid(first + 1, second - first - 1);
                if (second >= 0)
                    one.strBankCode = record.Mid(second + 1);
            }
            out.push_back(one);
        }
        start = end + 1;
    }
    return out;
}

int ListedRow(const AccountRows& rows, const CString& strName)
{
    // An empty name would match the first free row.
    if (strName.IsEmpty())
        return 0;
    for (int k = 1; k <= RowsOf(rows); ++k)
        if (rows[k - 1][kColName] == strName)
            return k;
    return 0;
}

bool PlaceChosenAccounts(AccountRows& rows, int nRow, const std::vector<ChosenAccount>& chosen,
                         const CString& strLastId, int nMinRows, int* pnListed)
{
    if (pnListed)
        *pnListed = 0;
    const int n = static_cast<int>(chosen.size());
    if (n == 0 || nRow < 1)
        return false;
    // The row the choice lands on is overwritten: a name typed there (the overlay writes it when it loses the
    // focus) is no other row's.
    for (const ChosenAccount& one : chosen) {
        for (int k = 1; k <= RowsOf(rows) && !one.strName.IsEmpty(); ++k) {
            if (k != nRow && rows[k - 1][kColName] == one.strName) {
                if (pnListed)
                    *pnListed = k;
                return false;
            }
        }
    }
    // The choice may land below the grid. EditRows refuses a row that does not exist, so the rows
    // are added before it is called.
    if (nRow > RowsOf(rows))
        rows.resize(static_cast<size_t>(nRow));
    bool inUseBelow = false;
    for (int k = nRow; k <= RowsOf(rows); ++k)
        inUseBelow = inUseBelow || rows[k - 1].InUse();
    // The accounts need n - 1 rows besides nRow. Three accounts at row 2 insert two rows there:
    // the old row 3 moves to row 5, and the old row 2 to row 4, where the last account takes it
    // over with its amount and remark.
    if (n > 1 && inUseBelow)
        for (int i = 0; i < n - 1; ++i)
            EditRows(rows, nRow, 1, nMinRows);
    // Keeps the grid at least one row longer than the last account placed: one account at row 5 of
    // 5 gives 6 rows.
    if (nRow + n - 1 >= RowsOf(rows))
        rows.resize(static_cast<size_t>(nRow + n));
    for (int k = 0; k < n; ++k) {
        AccountRow& row = rows[static_cast<size_t>(nRow - 1 + k)];
        row[kColId] = k == n - 1 ? strLastId : CString();
        row[kColName] = chosen[static_cast<size_t>(k)].strName;
        // A record without bank fields leaves the row's bank texts as they were.
        if (chosen[static_cast<size_t>(k)].bBank) {
            row[kColBankName] = chosen[static_cast<size_t>(k)].strBankName;
            row[kColBankCode] = chosen[static_cast<size_t>(k)].strBankCode;
        }
    }
    return true;
}

CString DigitsOnly(const CString& strText)
{
    CString out;
    // Only the ASCII digits pass; full-width digits are dropped like any other character.
    for (int i = 0; i < strText.GetLength(); ++i)
        if (strText[i] >= u'0' && strText[i] <= u'9')
            out += strText[i];
    return out;
}

// ---- the change snapshot (saving) ----

Json::Value ChangeSnapshot(const CString& strSid, const BillHeader& header, const TextRowTable& rows, int nRows)
{
    Json::Value snapshot(Json::objectValue);
    snapshot["cmd"] = "fund.payment.u";
    snapshot["sid"] = CMVGetJsonData::ToJsonString(strSid);
    snapshot["ver"] = 1;
    // A reference into the snapshot, so the rows appended below need no copying back.
    Json::Value& out = snapshot["rows"];
    out = Json::Value(Json::arrayValue);
    const int nCount = std::min(nRows, rows.GetRowCount());
    for (int i = 0; i < nCount; ++i) {
        Json::Value row(Json::objectValue);
        row["acct_id"] = rows.GetIntCell(i, 0);
        row["amt"] = rows.GetRealCell(i, 1);
        row["opt_on"] = CMVGetJsonData::ToJsonString(header.strDate);
        row["project_id"] = header.nProjectId;
        row["code"] = CMVGetJsonData::ToJsonString(header.strCode);
        row["remark"] = CMVGetJsonData::ToJsonString(header.strRemark);
        row["company_id"] = header.nCompanyId;
        out.append(row);
    }
    return snapshot;
}

namespace {

enum class Kind { Int, Real, Text };

// Both sides go through the same converter, so values are compared and not their JSON types. Reals
// must be exactly equal.
bool SameValue(const Json::Value& mine, const Json::Value& theirs, Kind kind)
{
    switch (kind) {
    case Kind::Int:
        return JsonInt(mine) == JsonInt(theirs);
    case Kind::Real:
        return JsonReal(mine) == JsonReal(theirs);
    case Kind::Text:
        return JsonText(mine) == JsonText(theirs);
    }
    return false;
}

} // namespace

int CompareWithStored(const Json::Value& snapshot, const Json::Value& stored)
{
    if (snapshot.isNull() || stored.isNull())
        return -1;
    const Json::Value& mine = JsonMember(snapshot, "rows");
    const Json::Value& theirs = JsonMember(stored, "rows");
    // Anything but an array counts as no rows. When neither side has rows the loop does not run
    // and the result is 1.
    const Json::ArrayIndex nMine = mine.isArray() ? mine.size() : 0;
    const Json::ArrayIndex nTheirs = theirs.isArray() ? theirs.size() : 0;
    if (nMine != nTheirs)
        return 0;
    // A stored row is an array without keys, so each key's position comes from the names in
    // "flds": if "amt" is the third name, the amount is read from row[2].
    const CString strFields = CMVGetJsonData::JoinFieldNames(stored, u"flds");
    static const struct {
        const char* key;
        Kind kind;
    } keys[] = {{"acct_id", Kind::Int}, {"amt", Kind::Real},    {"opt_on", Kind::Text},   {"project_id", Kind::Int},
                {"code", Kind::Text},   {"remark", Kind::Text}, {"company_id", Kind::Int}};
    for (Json::ArrayIndex i = 0; i < nMine; ++i) {
        const Json::Value& row = theirs[i];
        for (const auto& k : keys) {
            const int at = CMVGetJsonData::GetFieldIndex(strFields, CString(k.key));
            // A column the reply lacks cannot show the bill unchanged.
            if (at < 0 || !row.isArray() || static_cast<Json::ArrayIndex>(at) >= row.size())
                return 0;
            if (!SameValue(JsonMember(mine[i], k.key), row[static_cast<Json::ArrayIndex>(at)], k.kind))
                return 0;
        }
    }
    return 1;
}

} // namespace recpay
