// CNetDataBLL: mirrored orders and refunds turned into local sales bills, and
// the mirrored refunds.
#include <MVBLL/LibraryMessage.h>
#include <MVBLL/NetDataBLL.h>
#include <MVBLL/SaleBLL.h>
#include <MVBLL/Savepoint.h>

#include "NetDataSteps.h"

#include <platform/mfc/MessageBox.h>

using namespace mvbll::netdata;
using mvbll::Statements;

namespace {

// The position of a name is also the index of its text in the caller's record: 26 names take the
// indexes 0 to 25. Moving a name here changes which text lands in which column.
const std::vector<CString> kRefundColumns = {
    u"refund_id",  u"sid",          u"refund_fee", u"desc",    u"payment",  u"status",     u"reason",
    u"good_status", u"order_status", u"modified",  u"has_good_return", u"title", u"num",    u"created",
    u"company_name", u"oid",        u"total_fee",  u"num_iid", u"sku_id",   u"sku_val",    u"tid",
    u"seller_nick", u"buyer_nick",  u"price",      u"address", u"alipay_no"};
// The text right behind the 26 listed columns. It is kept apart because UpdateTBRefund puts
// local_prodid, which the record does not carry, between them.
constexpr int kRefundOuterId = 26;

// What differs between the two conversions.
struct Conversion {
    const char16_t* unit;     // the savepoint's and the log lines' name
    // Table and key column are joined into the SQL as plain text, since a name cannot be bound;
    // they have to stay constants of the program.
    const char16_t* table;    // the mirror table marked
    const char16_t* key;      // its key column
    const char16_t* billType; // "3" an order, "4" a refund
    bool bShowRefusal;        // the writer's refusal also shown to the user
};

constexpr Conversion kOrder{u"InsertTBBillToSaleBill", u"net_tbbillmain", u"tid", u"3", false};
constexpr Conversion kRefund{u"InsertRefundToSaleBill", u"net_tbrefund", u"refund_id", u"4", true};

// Filled by position, and every field is a CString, so two swapped fields would still compile.
// Keep this order in step with the two initialisers below.
struct BillHead {
    CString accountName, billDate, billAmount, dueAmount, discountPercent, getAmount, remark, unused;
};

// The bill and the marker in one unit: 0 with the stored bill's number in
// billCode; -2 refused (nothing written), -1 a database error (log).
int Convert(CppSQLite3DB& db, const Conversion& kind, CString& billCode, const BillHead& head,
            const BillLineRows& lines, int lineCount, const CString& key)
{
    Statements st(db);
    return NetCall(
        kLog, nullptr, [](const CppSQLite3Exception& e) { return CString(e.errorMessage()); }, -1, [&] {
            const CString now = CSysBLL().GetTimeNowLong();
            // Opened before the check and the writer, so every return without Commit undoes what
            // was done since, including a bill already inserted when the marking fails.
            mvbll::CSavepoint unit(db, kind.unit);
            // A row converted already would give a second bill for the same sale.
            const CString converted = CString(u"SELECT COUNT(*) FROM ") + kind.table + u" WHERE " + kind.key +
                                      u" = ? AND local_status = '1'";
            if (st.Scalar(0, converted.GetString(), key) > 0) {
                CSuperLog::WriteLog(CString(kind.unit) + u"(): " + key + u" 已生成销售单，不再转换", enLogError, true);
                return -2;
            }
            CString writerMessage;
            // Names the step for st, because the writer's own statements do not run through it.
            st.Calling(u"CSaleBLL::InsertBill");
            const int id = CSaleBLL().InsertBill(db, billCode, head.accountName, head.billDate, u"淘宝网客户",
                                                 head.billAmount, head.dueAmount, head.discountPercent,
                                                 head.getAmount, head.remark, lines, lineCount, head.unused,
                                                 u"taobao_order", writerMessage, kind.billType);
            // An id of 0 or less means the writer refused. The log always gets its reason, the
            // user only for a refund, and leaving here without Commit drops the unit.
            if (id <= 0) {
                CSuperLog::WriteLog(CString(kind.unit) + u"(): " + writerMessage, enLogError, true);
                if (kind.bShowRefusal)
                    LibraryMessageBox(writerMessage, MB_OK);
                return -2;
            }
            // The number is read back from the stored bill, because the writer may have kept
            // another than the one passed in. The passed one stays as the fallback when the read
            // gives no row.
            CString stored = billCode;
            CString readMessage;
            st.Calling(u"CSaleBLL::QueryBillByID");
            CppSQLite3Query bill = CSaleBLL().QueryBillByID(db, id, readMessage);
            if (!bill.isNull() && !bill.eof())
                stored = bill.getStringField(u"BillCode");
            // The read is closed before the mirror row is written and the unit ends.
            bill.finalize();
            const CString mark = CString(u"UPDATE ") + kind.table +
                                 u" SET local_status = '1', local_billcode = ?, local_date = ? WHERE " + kind.key +
                                 u" = ?";
            // The three values follow the marks: bill number, date, key. From here on the count
            // above finds the row, and a second call for this key answers -2.
            st.Dml(mark.GetString(), stored, now, key);
            // Bill and marker become lasting together; the stored number is handed over only after
            // that.
            unit.Commit();
            billCode = stored;
            return 0;
        });
}

} // namespace

// The order's way into Convert: billCode is a reference, so the caller receives the number of the
// stored bill. The results are those of Convert: 0, -1 or -2.
int CNetDataBLL::InsertTBBillToSaleBill(CppSQLite3DB& db, CString& billCode, CString accountName, CString billDate,
                                        CString billAmount, CString dueAmount, CString discountPercent,
                                        CString getAmount, CString remark, BillLineRows lines, int lineCount,
                                        CString unused, CString tid)
{
    const BillHead head{accountName, billDate, billAmount, dueAmount, discountPercent, getAmount, remark, unused};
    return Convert(db, kOrder, billCode, head, lines, lineCount, tid);
}

// The same path for a refund, but billCode is passed by value: the stored number goes into
// local_billcode and does not come back to the caller.
int CNetDataBLL::InsertRefundToSaleBill(CppSQLite3DB& db, CString billCode, CString accountName, CString billDate,
                                        CString billAmount, CString dueAmount, CString discountPercent,
                                        CString getAmount, CString remark, BillLineRows lines, int lineCount,
                                        CString unused, CString refundId)
{
    const BillHead head{accountName, billDate, billAmount, dueAmount, discountPercent, getAmount, remark, unused};
    return Convert(db, kRefund, billCode, head, lines, lineCount, refundId);
}

// Replaces the mirrored refund with the record given. Answers 1 when stored, 0 when the refund was
// converted already and is left as it is, -1 on a database error. The last parameter is not used.
int CNetDataBLL::UpdateTBRefund(CppSQLite3DB& db, CStringArray& refund, CString)
{
    Statements st(db);
    return NetCall(
        kLog, nullptr, [](const CppSQLite3Exception& e) { return CString(e.errorMessage()); }, -1, [&] {
            const CString refundId = At(refund, 0);
            // A converted refund is not touched at all, whereas SaveOrderBill replaces a converted
            // order and puts its markers back.
            if (st.Scalar(0, u"SELECT COUNT(*) FROM net_tbrefund WHERE refund_id = ? AND local_status = '1'",
                          refundId) > 0)
                return 0;
            // The old row goes and the new one comes in one unit, so a failing insert leaves the
            // old refund in place.
            mvbll::CSavepoint unit(db, u"UpdateTBRefund");
            st.Dml(u"DELETE FROM net_tbrefund WHERE refund_id = ?", refundId);
            std::vector<CString> columns = kRefundColumns;
            std::vector<CString> values;
            // A record of three texts fills refund_id, sid and refund_fee; At gives an empty text
            // for the other 23 columns.
            for (std::size_t i = 0; i < kRefundColumns.size(); ++i)
                values.push_back(At(refund, static_cast<int>(i)));
            // Both lists grow in the same order, as InsertTexts pairs them by position:
            // local_prodid starts empty, outer_id takes index 26.
            columns.insert(columns.end(), {u"local_prodid", u"outer_id"});
            values.insert(values.end(), {CString(), At(refund, kRefundOuterId)});
            InsertTexts(st, u"net_tbrefund", columns, values);
            unit.Commit();
            return 1;
        });
}

// There is no NetCall here, so a database error reaches the caller. The lock is held until the
// query is returned, not while the caller steps through the rows.
CppSQLite3Query CNetDataBLL::GetRefundByID(CppSQLite3DB& db, CString refundId)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    return Statements(db).Query(u"SELECT * FROM net_tbrefund WHERE refund_id = ? ORDER BY rowid", refundId);
}
