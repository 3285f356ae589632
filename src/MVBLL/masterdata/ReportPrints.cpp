// The receipt and payment bills and the statements of account of a customer and of
// a supplier, staged for their printouts.
#include "ReportPrintSteps.h"

#include <MVBLL/AccInfoBLL.h>
#include <MVBLL/AccountBLL.h>
#include <MVBLL/PrintData.h>
#include <MVBLL/RecPayBLL.h>

using mvbll::PrintType;
using mvbll::kPrintHeader;

namespace {

// The rows of one receipt (partner type 1, "InAmount") or payment bill (2,
// "OutAmount"). Without rows nothing is staged and nCount is -1.
int StageAccountBill(CppSQLite3DB& db, const char16_t* unitName, int companyType, const char16_t* amountColumn,
                     const CString& partner, const CString& billCode, const CString& billType, long& nCount,
                     CString& strErr)
{
    // The stage is built on st, so st is declared first and, as locals go in reverse order,
    // outlives it. The lambda below captures both by reference and runs while they are in scope.
    mvbll::Statements st(db);
    mvbll::PrintStaging stage(st, billType);
    return mvbll::ReportFill(db, unitName, nCount, 0, strErr, [&] {
        // The step is named before the call is made, so the name is already set if the call
        // throws.
        st.Calling(u"GetRecPayLists");
        CppSQLite3Query rows = CRecPayBLL().GetRecPayLists(db, partner, billCode);
        // The header texts below are read from the current row, so the test for a row has to come
        // before them, and isNull before eof.
        if (rows.isNull() || rows.eof())
            return -1L;
        // The first row serves twice: its fields fill the header here, and the loop below starts
        // on it without advancing, so it is also printed as row 1.
        stage.Text(kPrintHeader, u"AccountDesp", rows.getStringField(u"AccountDesp"));
        stage.Text(kPrintHeader, u"BillCode", billCode);
        stage.Text(kPrintHeader, u"AccountDate", rows.getStringField(u"AccountDate"));
        stage.Text(kPrintHeader, u"CompanyName", rows.getStringField(u"CompanyName"));
        mvbll::StageStoreBlock(stage);
        mvbll::StagePartnerBlock(stage, companyType, partner, u"ProviderRemark");
        double total = 0.0;
        long n = 0;
        for (; !rows.eof(); rows.nextRow()) {
            // Rows are numbered from 1 by the increment before use; texts for the whole bill go
            // under kPrintHeader instead of a row number.
            stage.RowNo(++n);
            const CString account = rows.getStringField(u"SettleAcctName");
            stage.Text(n, u"SettleAcctName", account);
            if (!account.IsEmpty()) {
                // A lookup failure is the lookup's own log line; the bill's error text stays.
                CString lookupErr;
                // The lookup goes by account name and only its first row is used. If it finds
                // none, BankName and BankNo are not staged for this row, while the account name
                // and the amount still are.
                CppSQLite3Query bank = CAccInfoBLL().GetBaseDataByName(db, account, lookupErr);
                if (!bank.isNull() && !bank.eof()) {
                    stage.Text(n, u"BankName", bank.getStringField(u"BankName"));
                    stage.Text(n, u"BankNo", bank.getStringField(u"BankNo"));
                }
            }
            // amountColumn is both the column read and the field printed, so a receipt fills
            // InAmount and a payment OutAmount. The stored text is printed as it is; only the
            // total below works on the number.
            stage.Text(n, amountColumn, rows.getStringField(amountColumn), PrintType::Money);
            // Rounding after each addition keeps binary residue out of the total: 0.1 + 0.2 is
            // 0.30000000000000004 as a double and is carried on as 0.30.
            total = mvbll::TwoPlaces(total + mvbll::ReportNumber(rows, amountColumn));
        }
        stage.Text(kPrintHeader, u"SumAmount", mvbll::TwoPlacesText(total), PrintType::Money);
        // The amount in words is made from the same rounded total as SumAmount, so the two cannot
        // disagree.
        stage.Text(kPrintHeader, u"BillAmountRMB", CSysBLL().Double2RMB(total));
        // At least 1 here, because a bill without rows has already returned -1.
        return n;
    });
}

// The opening balance of the partner for the period: InitAmount of its row in the
// receivables or payables list, "%.2f"; "0.0" without one.
template <typename ReadList>
CString OpeningBalance(const CString& partner, ReadList&& readList)
{
    CppSQLite3Query rows = readList();
    // The list matches contained text; the statement is of the partner of that name
    // (or of every partner for an empty name).
    bool found = false;
    double opening = 0.0;
    for (; !rows.isNull() && !rows.eof(); rows.nextRow()) {
        // For partner "AB" the list can also hold "ABC"; that row is skipped, since adding it
        // would put another partner's balance into this statement.
        if (!partner.IsEmpty() && CString(rows.getStringField(u"CompanyName")) != partner)
            continue;
        found = true;
        // A named partner takes the first exact match and stops. With an empty name the loop runs
        // on and adds up every row, so 100.00 and -25.50 give "74.50".
        opening += mvbll::ReportNumber(rows, u"InitAmount");
        if (!partner.IsEmpty())
            break;
    }
    // The flag tells a missing row from a balance of zero: the first gives "0.0", a row with
    // InitAmount 0 gives "0.00".
    if (!found)
        return u"0.0";
    CString text;
    text.Format(u"%.2f", opening);
    return text;
}

using PartnerList = CppSQLite3Query (CRecPayBLL::*)(CppSQLite3DB&, CString, CString, CString, CString, long&,
                                                    CString&);
using StatementLines = CppSQLite3Query (CAccountBLL::*)(CppSQLite3DB&, CString, CString, CString, int&, CString&);

// The statement: header, the opening row "期初", one entry per line with the
// balance carried on the bill-level lines, and the two totals.
int StageStatement(CppSQLite3DB& db, const char16_t* unitName, PartnerList list, StatementLines statement,
                   const CString& start, const CString& end, const CString& partner, const CString& billType,
                   long& nCount, CString& strErr)
{
    // As for the bills, st must outlive the stage that is built on it.
    mvbll::Statements st(db);
    mvbll::PrintStaging stage(st, billType);
    return mvbll::ReportFill(db, unitName, nCount, 0, strErr, [&] {
        mvbll::StageStoreBlock(stage);
        stage.Text(kPrintHeader, u"CompanyName", partner);
        stage.Text(kPrintHeader, u"BillSdt", start);
        stage.Text(kPrintHeader, u"BillEdt", end);
        long listed = 0;
        st.Calling(u"OpeningBalance");
        // The list is read through a member pointer, so one body serves customers and suppliers.
        // The lambda passes the partner for two of the list's text arguments; the count it gets
        // back in listed is not used.
        const CString opening = OpeningBalance(partner, [&] {
            return (CRecPayBLL().*list)(db, start, end, partner, partner, listed, strErr);
        });
        // Any text the balance read left behind is dropped, so it cannot be taken for an error of
        // the statement lines read next.
        strErr.Empty();
        // Row 1 is the opening balance whether or not lines follow. That is why n starts at 1
        // below, the first line becomes row 2, and a period without lines returns 1.
        stage.RowNo(1);
        stage.Text(1, u"ProductName", u"期初");
        stage.Text(1, u"EndAmount", opening, PrintType::Money);

        int lineCount = 0;
        st.Calling(u"StatementLines");
        CppSQLite3Query lines = (CAccountBLL().*statement)(db, start, end, partner, lineCount, strErr);
        // The running balance starts from the printed opening text, not from the unrounded sum, so
        // the figures on the page add up from the first row.
        double balance = mvbll::TwoPlaces(_wtof(opening));
        double added = 0.0, paid = 0.0;
        long n = 1;
        for (; !lines.isNull() && !lines.eof(); lines.nextRow()) {
            stage.RowNo(++n);
            // A non-zero SaleItemID marks a product line of a bill. It is printed with its product
            // columns and then skips the arithmetic; counting it as well would add the same bill
            // twice.
            if (lines.getIntField(u"SaleItemID") != 0) {
                stage.Text(n, u"ProductCode", lines.getStringField(u"ProductCode"));
                stage.Text(n, u"ProductName", lines.getStringField(u"ProductName"));
                stage.Text(n, u"UnitName", lines.getStringField(u"ShowUnitName"));
                stage.Text(n, u"OutCount", lines.getStringField(u"ShowItemCount"), PrintType::Count);
                stage.Text(n, u"SalePrice", lines.getStringField(u"ShowPrice"), PrintType::Price);
                stage.Text(n, u"SaleAmount", lines.getStringField(u"BillAmount"), PrintType::Money);
                stage.Text(n, u"Remark", lines.getStringField(u"Remark"));
                continue;
            }
            // Both amounts are rounded before use, so balance and totals work with the same
            // two-place values.
            const double add = mvbll::TwoPlaces(mvbll::ReportNumber(lines, u"AddAmount"));
            const double pay = mvbll::TwoPlaces(mvbll::ReportNumber(lines, u"PayAmount"));
            // With an opening balance of 100.00, an AddAmount of 50.00 and a PayAmount of 30.00
            // this gives 120.00, while added becomes 50.00 and paid 30.00. The last balance
            // therefore equals opening plus added minus paid.
            balance = mvbll::TwoPlaces(balance + add - pay);
            added = mvbll::TwoPlaces(added + add);
            paid = mvbll::TwoPlaces(paid + pay);
            // A bill-level line carries its description (date, kind, bill number) in ProductCode.
            stage.Text(n, u"ProductName", lines.getStringField(u"ProductCode"));
            stage.Text(n, u"SaleAmount", lines.getStringField(u"BillAmount"), PrintType::Money);
            stage.Text(n, u"DisAmount", lines.getStringField(u"DisAmount"), PrintType::Money);
            stage.Text(n, u"AddAmount", lines.getStringField(u"AddAmount"), PrintType::Money);
            // PayAmount is printed in the field GetAmount, and the balance goes into EndAmount,
            // the field that holds the opening balance in row 1.
            stage.Text(n, u"GetAmount", lines.getStringField(u"PayAmount"), PrintType::Money);
            stage.Text(n, u"EndAmount", mvbll::TwoPlacesText(balance), PrintType::Money);
            stage.Text(n, u"Remark", lines.getStringField(u"Remark"));
        }
        // An empty list still prints both totals as zero; a null query leaves them out, and only
        // the opening row is staged below the header.
        if (!lines.isNull()) {
            stage.Text(kPrintHeader, u"SumAddAmount", mvbll::TwoPlacesText(added), PrintType::Money);
            stage.Text(kPrintHeader, u"SumGetAmount", mvbll::TwoPlacesText(paid), PrintType::Money);
        }
        return n;
    });
}

} // namespace

int CPrintData::InsertRecAccountBillPrintData(CppSQLite3DB& db, long& nCount, CString partner, CString billCode,
                                              CString billType, CString& strErr)
{
    // The partner type and the amount column belong together: 1 goes with InAmount here, 2 with
    // OutAmount in the payment bill.
    return StageAccountBill(db, u"PrintReceiptBill", 1, u"InAmount", partner, billCode, billType, nCount, strErr);
}

int CPrintData::InsertPayAccountBillPrintData(CppSQLite3DB& db, long& nCount, CString partner, CString billCode,
                                              CString billType, CString& strErr)
{
    return StageAccountBill(db, u"PrintPaymentBill", 2, u"OutAmount", partner, billCode, billType, nCount, strErr);
}

int CPrintData::InsertStatementAccountByCust(CppSQLite3DB& db, CString start, CString end, CString customer,
                                             CString billType, long& nCount, CString& strErr)
{
    // Both member pointers must be of the same side, receivables with the customer statement. They
    // share their types with the supplier pair, so the compiler would accept a mix of the two.
    return StageStatement(db, u"PrintCustomerStatement", &CRecPayBLL::GetRecLists,
                          &CAccountBLL::GetStatementAccountByCust, start, end, customer, billType, nCount, strErr);
}

int CPrintData::InsertStatementAccountBySupply(CppSQLite3DB& db, CString start, CString end, CString supplier,
                                               CString billType, long& nCount, CString& strErr)
{
    return StageStatement(db, u"PrintSupplierStatement", &CRecPayBLL::GetPayLists,
                          &CAccountBLL::GetStatementAccountBySupply, start, end, supplier, billType, nCount, strErr);
}
