// The steps of saving one sales bill, in their order: customer, account, number,
// header, lines, journal, ledger, arrears, points. Each step answers false (or
// -1 / -2 for the lines) with the message set; the caller's unit then rolls back.
#pragma once

#include <MVBLL/BillLineRows.h>
#include <MVBLL/BillNumbering.h>
#include <MVBLL/WriterUnit.h>

#include <platform/CString.h>
#include <platform/CppSQLite3.h>

namespace mvbll::sales {

inline constexpr char16_t kBillNotSaved[] = u"单据新增失败，操作已经终止!";

// One unit of a sales writer: kept when the body answers above 0, rolled back
// on any other answer or exception. No exception leaves it: a database error
// answers -1 with the wrapper's message, any other -1 with otherText.
template <typename Body>
int InUnit(CppSQLite3DB& db, const char16_t* name, CString& message, const char16_t* otherText, Body&& body)
{
    return WriterUnit(db, name, 1, body, [&](const CppSQLite3Exception* e) {
        message = e ? CString(e->errorMessage()) : CString(otherText);
    });
}

// The caller's texts, cleaned.
struct SaleBillInput {
    CString billCode;
    CString accountName;
    CString billDate;
    CString customerName;
    CString billAmount;
    CString dueAmount;
    CString discountPercent;
    CString getAmount;
    CString remark;
    CString userName;
    CString billType;
};

class SaleBillSave {
public:
    SaleBillSave(CppSQLite3DB& db, SaleBillInput input, CString& message);

    // The new SaleID; -1, or -2 when a line's product can be neither found nor
    // created. The wrapper's exception of an unguarded step reaches the caller.
    int Run(const BillLineRows& lines, int lineCount);

private:
    bool SettleCustomer();
    bool SettleRetailCustomer();
    bool SettleNamedCustomer();
    bool SettleAccount();
    bool WriteHeader();
    int WriteLines(const BillLineRows& lines, int lineCount);
    int WriteLine(const BillLineRows::value_type& row);
    int LineSteps(const BillLineRows::value_type& row);
    bool BookEffects();
    bool Fail(const CString& text);

    CppSQLite3DB& m_db;
    SaleBillInput m_in;
    CString& m_message;
    CBillNumbering m_numbering;
    double m_get = 0;
    double m_owe = 0;
    int m_userId = 0;
    int m_companyId = 0;
    CString m_companyCode;
    int m_settleAcctId = 0;
    long long m_saleId = 0;
    CString m_now;
};

} // namespace mvbll::sales
