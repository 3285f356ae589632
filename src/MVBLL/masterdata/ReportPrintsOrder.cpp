// One sale order staged for its printout.
#include "ReportPrintSteps.h"

#include <MVBLL/OrderSaleBLL.h>
#include <MVBLL/PrintData.h>

#include <platform/SuperLog.h>

using mvbll::PrintType;
using mvbll::kPrintHeader;

// Stages the order's header, one row per order line, and the totals of ordered and sent
// quantities. An order without lines gives a count of 0.
int CPrintData::InsertSaleOrderPrintData(CppSQLite3DB& db, CString billType, CString customer, int saleOrderId,
                                         long& nCount, CString& strErr)
{
    mvbll::Statements st(db);
    mvbll::PrintStaging stage(st, billType);
    // Turns a failure into one text that is both logged and returned. The exception pointer may be
    // null, and then the message part is empty but the text from st.Last() is still there. It
    // refers to st, which lives until ReportFill has returned.
    const auto report = [&](const CppSQLite3Exception* e) {
        CString text;
        text.Format(u"SalePrintErr:%s\r\n%s", e ? e->errorMessage() : u"", st.Last().GetString());
        CSuperLog::WriteLog(text, enLogError, true);
        return text;
    };
    return mvbll::ReportFill(
        db, u"PrintSaleOrder", nCount, 0, strErr,
        [&] {
            st.Calling(u"GetBillDataByBillID");
            CppSQLite3Query lines = COrderSaleBLL().GetBillDataByBillID(db, saleOrderId);
            double count = 0, sent = 0;
            long n = 0;
            // The header is read from the first line, so without one the whole block is skipped
            // and only the two zero quantities below are staged.
            if (!lines.isNull() && !lines.eof()) {
                mvbll::StageStoreBlock(stage);
                mvbll::StagePartnerBlock(stage, 1, customer, u"ProviderRemark");
                // The printed partner is the name the caller passed, not one read from the order.
                stage.Text(kPrintHeader, u"CompanyName", customer);
                stage.Text(kPrintHeader, u"BillDate", lines.getStringField(u"BillDate"));
                stage.Text(kPrintHeader, u"BillCode", lines.getStringField(u"BillCode"));
                stage.Text(kPrintHeader, u"Remark", lines.getStringField(u"BillRemark"));
                stage.Text(kPrintHeader, u"SettleAcct", lines.getStringField(u"SettleAcctName"));
                // The bill's amounts are taken once from the first line and not summed over the
                // lines. The same value feeds the amount in words and the figure, so they match.
                const double billAmount = mvbll::ReportNumber(lines, u"BillAmount");
                stage.Text(kPrintHeader, u"BillAmountRMB", CSysBLL().Double2RMB(billAmount));
                stage.Number(kPrintHeader, u"BillAmount", billAmount, PrintType::Money);
                stage.Number(kPrintHeader, u"GetAmount", mvbll::ReportNumber(lines, u"GetAmount"), PrintType::Money);
                // The loop starts on the row already used for the header, so the first order line
                // is not lost.
                for (; !lines.eof(); lines.nextRow()) {
                    ++n;
                    stage.Text(n, u"ProductName", lines.getStringField(u"ProductName"));
                    stage.Text(n, u"ProductCode", lines.getStringField(u"ProductCode"));
                    stage.Text(n, u"UnitName", lines.getStringField(u"ShowUnitName"));
                    const double itemCount = mvbll::ReportNumber(lines, u"ShowItemCount");
                    const double sendCount = mvbll::ReportNumber(lines, u"SendCount");
                    stage.Number(n, u"ItemCount", itemCount, PrintType::Count);
                    // The sent quantity of the line is printed as FnshItemCount, beside the
                    // ordered one.
                    stage.Number(n, u"FnshItemCount", sendCount, PrintType::Count);
                    stage.Number(n, u"Price", mvbll::ReportNumber(lines, u"ShowPrice"), PrintType::Price);
                    stage.Number(n, u"Amount", mvbll::ReportNumber(lines, u"ItemAmount"), PrintType::Money);
                    stage.Text(n, u"ItemRemark", lines.getStringField(u"ItemRemark"));
                    stage.RowNo(n);
                    // Lines of 10 ordered with 4 sent and 5 ordered with 5 sent give a Count of 15
                    // and a SumFnshItemCount of 9.
                    count += itemCount;
                    sent += sendCount;
                }
            }
            // Outside the test above, so both totals are staged for an order without lines too.
            stage.Number(kPrintHeader, u"Count", count, PrintType::Count);
            stage.Number(kPrintHeader, u"SumFnshItemCount", sent, PrintType::Count);
            return n;
        },
        report);
}
