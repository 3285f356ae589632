// The bill print fills of the sales, purchase and order classes: what differs per
// class is told by a form, the staging is one step.
#pragma once

#include <MVBLL/PrintFillUnit.h>
#include <MVBLL/PrintStaging.h>
#include <MVBLL/Statements.h>
#include <MVBLL/SysBLL.h>

#include <platform/CString.h>
#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

#include <span>

namespace mvbll {

// The bill values staged after "Remark", each class in its own order.
enum class BillPrintTail {
    UserName,
    SaleOrderCode,
    SaleCodeRemark,
    DiscountAmount,
    OweAmount,
    HisAmount,
    HisAmountRMB,
    SettleAcct,
    DisCountRate,
    BillAmountRMB,
    BillAmount,
    GetAmount,
};

struct BillPrintForm {
    const char16_t* billType; // the template group of every row
    // The bill joined with its lines by number, lines in key order; one bound value,
    // the number. Every form answers the same columns (NULL where its tables have none):
    // CompanyName, BillDate, BillCode, DiscountAmount, OweAmount, DisCountRate,
    // BillAmount, GetAmount, Remark, SettleAcctName, SaleOrderCode, UserName; ProductName,
    // ProductCode, ShowUnitName, ShowItemCount, OriginalPrice, DisRate, ShowPrice,
    // Amount, ItemRemark.
    const char16_t* read;
    int companyType;            // 1 customer, 2 supplier
    const char16_t* remarkName; // the partner's Remark staged under this name
    bool points;                // "Score" and "CurScore" of the partner
    bool linePrices;            // "OriginalPrice" and "DIsRate" of each line
    std::span<const BillPrintTail> tail;
};

// Stages the bill of that number; entries: the lines staged (0 without a bill).
void StageBillPrint(Statements& st, const BillPrintForm& form, const CString& billCode, int& entries);

// A print fill under the lock as one unit: 0 with everything staged, or -1 with
// nothing. A database failure is reported as "SalePrintErr" (message and log line)
// only where `report` is set; every other failure is quiet.
template <typename Body>
int PrintFill(Statements& st, const char16_t* unitName, bool report, CString& message, Body&& body)
{
    return PrintFillUnit(
        st.db(), unitName,
        [&] {
            body();
            return 0;
        },
        [&](const CppSQLite3Exception* e) {
            if (!e || !report)
                return;
            message.Format(u"SalePrintErr:%s\r\n%s", e->errorMessage(), st.Last());
            CSuperLog::WriteLog(message, enLogError, true);
        });
}

} // namespace mvbll
