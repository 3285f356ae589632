// CNetDataBLL: the mirrored orders and their items.
#include <MVBLL/LikeText.h>
#include <MVBLL/NetDataBLL.h>
#include <MVBLL/Savepoint.h>

#include "NetDataSteps.h"

#include <platform/Time.h>

using namespace mvbll::netdata;
using mvbll::Statements;

namespace {

// The order header of SaveOrderBill, by index.
const std::vector<CString> kSavedHeader = {
    u"buyer_memo",     u"consign_time",   u"receiver_zip",  u"buyer_message",     u"receiver_address",
    u"buyer_rate",     u"receiver_phone", u"title",         u"alipay_no",         u"created",
    u"total_fee",      u"tid",            u"receiver_state", u"seller_nick",      u"payment",
    u"status",         u"receiver_city",  u"pay_time",      u"post_fee",          u"receiver_mobile",
    u"receiver_name",  u"buyer_nick",     u"receiver_district", u"seller_rate"};
// The index of tid in kSavedHeader, counted from 0; it moves with the list.
constexpr int kSavedTid = 11;
// The item's tid is text 11 of its own row and is not taken from the header, so the caller has to
// fill it in each row for the items to be found with their order.
const std::vector<CString> kSavedItem = {u"num",     u"title",   u"price",     u"payment",
                                         u"status",  u"oid",     u"total_fee", u"num_iid",
                                         u"sku_properties_name", u"sku_id", u"cid", u"tid", u"outer_id"};

// The order header and item of UpdateTBBillData, in column order.
const std::vector<CString> kUpdatedHeader = {u"seller_nick", u"buyer_nick", u"title",        u"created",
                                             u"tid",         u"seller_rate", u"buyer_rate",  u"status",
                                             u"payment",     u"total_fee",   u"post_fee",    u"pay_time",
                                             u"consign_time", u"buyer_memo", u"alipay_no",   u"buyer_message"};
// The index of tid in kUpdatedHeader, whose order differs from kSavedHeader.
constexpr int kUpdatedTid = 4;
// The order is not that of kSavedItem: num is text 3 here and text 0 there, so a row built for one
// writer does not fit the other.
const std::vector<CString> kUpdatedItem = {u"num_iid",   u"title",    u"price",  u"num",
                                           u"total_fee", u"payment",  u"sku_id", u"sku_properties_name",
                                           u"outer_iid", u"status",   u"item_memo", u"cid", u"tid"};

// Brings a record to exactly count texts: a longer one is cut, a shorter one filled up with empty
// texts.
std::vector<CString> Texts(const CStringArray& record, std::size_t count)
{
    std::vector<CString> texts;
    for (std::size_t i = 0; i < count; ++i)
        texts.push_back(At(record, static_cast<int>(i)));
    return texts;
}

std::vector<CString> Texts(const std::vector<CString>& row, std::size_t count)
{
    std::vector<CString> texts;
    for (std::size_t i = 0; i < count; ++i)
        texts.push_back(At(row, static_cast<int>(i)));
    return texts;
}

// Opens no unit of its own; both callers run it inside theirs, so the old order comes back if
// writing the new one fails.
void DeleteOrder(Statements& st, const CString& tid)
{
    st.Dml(u"DELETE FROM net_tbbillmain WHERE tid = ?", tid);
    st.Dml(u"DELETE FROM net_tbbillitem WHERE tid = ?", tid);
}

} // namespace

// Replaces an order and its items as one unit. Answers 1 when stored and -1 on a database error,
// whose text goes to the log and to message; message is not touched otherwise.
int CNetDataBLL::SaveOrderBill(CppSQLite3DB& db, CStringArray& header, BillLineRows items, int itemCount,
                               CString& message)
{
    Statements st(db);
    return NetCall(
        kBoth, &message, ErrorAndStatementText(u"SaveOrderBill(),%s,%s", st),
        -1, [&] {
            const CString now = CSysBLL().LongCTime2CString(CTime::GetCurrentTime());
            const CString tid = At(header, kSavedTid);
            mvbll::CSavepoint unit(db, u"SaveOrderBill");
            // A converted order stays converted: a second conversion would book it twice.
            const Markers markers = ReadMarkers(st, u"net_tbbillmain", u"tid", tid);
            // Comes after the markers were read, since it removes the row that holds them.
            DeleteOrder(st, tid);
            std::vector<CString> columns = kSavedHeader;
            std::vector<CString> values = Texts(header, kSavedHeader.size());
            columns.insert(columns.end(), {u"creatdatetime", u"local_status"});
            // The "0" is needed: DeleteOrderBill and GetOrderBillsData test local_status <> '1',
            // which a NULL does not meet.
            values.insert(values.end(), {now, u"0"});
            InsertTexts(st, u"net_tbbillmain", columns, values);
            // For an order converted before, this turns the fresh "0" back into "1" with the old
            // bill number and date.
            KeepMarkers(st, u"net_tbbillmain", u"tid", tid, markers);
            std::vector<CString> itemColumns = kSavedItem;
            // local_prodid is no text of the caller's row, so each row gets one more, empty text
            // to match this column.
            itemColumns.push_back(u"local_prodid");
            // A count of 5 with 3 rows stores 3; a count of 0 or less stores the header alone.
            for (std::size_t i = 0; i < RowsToTake(items, itemCount); ++i) {
                std::vector<CString> row = Texts(items[i], kSavedItem.size());
                row.push_back(CString());
                InsertTexts(st, u"net_tbbillitem", itemColumns, row);
            }
            unit.Commit();
            return 1;
        });
}

// The same replacement as SaveOrderBill with another column layout and other results: 0 when
// stored, -1 for no items or a database error.
int CNetDataBLL::UpdateTBBillData(CppSQLite3DB& db, CStringArray& header, BillLineRows items, int itemCount,
                                  CString& message)
{
    message.Empty();
    // Tested before anything is deleted, so a call without items leaves the stored order as it
    // was.
    if (itemCount < 1) {
        message = u"ERR: UpdateTBBillData()\r\n DataRows is NULL";
        return -1;
    }
    Statements st(db);
    return NetCall(
        kBoth, &message,
        ErrorAndStatementText(u"Err: UpdateTBBillData()\r\n%s\r\nsql=%s", st),
        -1, [&] {
            const CString tid = At(header, kUpdatedTid);
            mvbll::CSavepoint unit(db, u"UpdateTBBillData");
            const Markers markers = ReadMarkers(st, u"net_tbbillmain", u"tid", tid);
            DeleteOrder(st, tid);
            // Neither creatdatetime nor local_status is among these columns, so a new row takes
            // the table's defaults for both; only an order converted earlier gets its status set
            // by the next step.
            InsertTexts(st, u"net_tbbillmain", kUpdatedHeader, Texts(header, kUpdatedHeader.size()));
            KeepMarkers(st, u"net_tbbillmain", u"tid", tid, markers);
            for (std::size_t i = 0; i < RowsToTake(items, itemCount); ++i)
                InsertTexts(st, u"net_tbbillitem", kUpdatedItem, Texts(items[i], kUpdatedItem.size()));
            unit.Commit();
            return 0;
        });
}

// Deletes one order, or with an empty tid all orders that wait for the seller to send. Errors are
// not caught here: they reach the caller, with the unit not committed.
void CNetDataBLL::DeleteTBBills(CppSQLite3DB& db, CString tid)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    mvbll::CSavepoint unit(db, u"DeleteTBBills");
    if (tid.IsEmpty()) {
        // The items go first, because they are found through the headers that the next statement
        // deletes.
        st.Dml(u"DELETE FROM net_tbbillitem WHERE tid IN (SELECT tid FROM net_tbbillmain WHERE status = ?)", kWaiting);
        st.Dml(u"DELETE FROM net_tbbillmain WHERE status = ?", kWaiting);
    } else {
        st.Dml(u"DELETE FROM net_tbbillitem WHERE tid = ?", tid);
        st.Dml(u"DELETE FROM net_tbbillmain WHERE tid = ?", tid);
    }
    unit.Commit();
}

int CNetDataBLL::DeleteOrderBill(CppSQLite3DB& db)
{
    Statements st(db);
    return NetCall(
        kLog, nullptr, ErrorAndStatementText(u"DeleteOrderBill(),%s,%s", st),
        -1, [&] {
            // One unit for both deletes, so no header is left without its items when the second
            // one fails.
            mvbll::CSavepoint unit(db, u"DeleteOrderBill");
            // A NULL marker is no "not 1" either: such an order stays.
            st.Dml(u"DELETE FROM net_tbbillitem WHERE tid IN (SELECT tid FROM net_tbbillmain WHERE local_status <> '1')");
            // Has to follow the delete of the items, whose subquery reads these headers.
            st.Dml(u"DELETE FROM net_tbbillmain WHERE local_status <> '1'");
            unit.Commit();
            return 0;
        });
}

int CNetDataBLL::UpdateReceiverAddr(CppSQLite3DB& db, CString name, CString mobile, CString zip, CString state,
                                    CString city, CString district, CString address, CString companyCode,
                                    CString companyName, CString outerId, CString tid, CString& message)
{
    Statements st(db);
    return NetCall(
        kBoth, &message, ErrorText(u"UpdateReceiverAddr 异常：%s"), -1,
        [&] {
            // Ten values for the SET list, then the tid, in the order of the marks. It is a single
            // statement and so needs no savepoint; the answer is the one Dml gives.
            return st.Dml(u"UPDATE net_tbbillmain SET receiver_name = ?, receiver_mobile = ?, receiver_zip = ?, "
                          u"receiver_state = ?, receiver_city = ?, receiver_district = ?, receiver_address = ?, "
                          u"companycode = ?, companyname = ?, outerid = ? WHERE tid = ?",
                          name, mobile, zip, state, city, district, address, companyCode, companyName, outerId, tid);
        });
}

// Gives the orders waiting to be sent, narrowed by a word found in the tid, the buyer's nick or an
// item's title. A database error reaches the caller.
CppSQLite3Query CNetDataBLL::QueryTBBillMain(CppSQLite3DB& db, CString word)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    if (word.IsEmpty())
        return st.Query(u"SELECT * FROM net_tbbillmain WHERE status = ? ORDER BY rowid", kWaiting);
    // LikeContains goes with the ESCAPE '\\' of the pattern tests; keep the two together.
    const CString like = mvbll::LikeContains(word);
    // The join may find an order once per matching item; asking for its tid with IN gives the
    // order once. As it is an inner join, an order without items is not found by a word, even by
    // its own tid.
    const char16_t* sql = u"SELECT * FROM net_tbbillmain WHERE tid IN (SELECT DISTINCT m.tid FROM net_tbbillmain m "
                          u"JOIN net_tbbillitem i ON i.tid = m.tid WHERE m.status = ? AND (m.tid LIKE ? ESCAPE '\\' "
                          u"OR m.buyer_nick LIKE ? ESCAPE '\\' OR i.title LIKE ? ESCAPE '\\')) ORDER BY rowid";
    // Each search by word is written to the log with its values, whether it succeeds or not.
    CSuperLog::WriteLog(mvbll::StatementText(sql, CString(kWaiting), like, like, like), enLogError, true);
    return st.Query(sql, kWaiting, like, like, like);
}

CppSQLite3Query CNetDataBLL::QueryTBBillItem(CppSQLite3DB& db, CString tid)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    return Statements(db).Query(u"SELECT * FROM net_tbbillitem WHERE tid = ? ORDER BY rowid", tid);
}

// An error goes to message only, not to the log, and the caller gets an empty CppSQLite3Query.
CppSQLite3Query CNetDataBLL::GetOrderBillByID(CppSQLite3DB& db, CString tid, CString& message)
{
    Statements st(db);
    return NetCall(
        kMessage, &message, ErrorText(u"GetOrderBillByID,%s"),
        CppSQLite3Query(), [&] { return st.Query(u"SELECT * FROM net_tbbillmain WHERE tid = ? ORDER BY rowid", tid); });
}

CppSQLite3Query CNetDataBLL::GetOrderBillItemByID(CppSQLite3DB& db, CString tid, long& count, CString& message)
{
    Statements st(db);
    return NetCall(
        kMessage, &message, ErrorText(u"GetOrderBillItemByID,%s"),
        CppSQLite3Query(), [&] {
            // Count and rows use the same condition under one lock, so count tells how many
            // waiting items the query will give. If counting fails, count keeps the caller's
            // value.
            count = static_cast<long>(
                st.Scalar(0, u"SELECT COUNT(*) FROM net_tbbillitem WHERE tid = ? AND status = ?", tid, kWaiting));
            return st.Query(u"SELECT * FROM net_tbbillitem WHERE tid = ? AND status = ? ORDER BY rowid", tid,
                            kWaiting);
        });
}

// Lists the items of one seller's orders that are not converted, each with its order's columns.
// The two unnamed parameters are not used.
CppSQLite3Query CNetDataBLL::GetOrderBillsData(CppSQLite3DB& db, CString sellerNick, CString word, CString,
                                               CString, long& count, CString tidList, CString& message)
{
    Statements st(db);
    return NetCall(
        kBoth, &message,
        ErrorAndStatementText(u"GetOrderBillsData,%s,sql=%s", st),
        CppSQLite3Query(), [&] {
            // One condition serves both the count and the rows. An order whose local_status is
            // NULL does not meet the <> test and is left out.
            CString where = u" FROM net_tbbillitem i JOIN net_tbbillmain m ON m.tid = i.tid WHERE m.local_status <> '1' "
                            u"AND i.status = ? AND m.seller_nick = ?";
            // The values have to grow in the order of the marks: status, seller, ids, then the
            // word twice.
            std::vector<CString> values = {kWaiting, sellerNick};
            const std::vector<CString> ids = SplitIdList(tidList);
            // The raw list is tested, not the ids: an empty list means no narrowing, while "','"
            // names no id and gives AND 0, hence no rows.
            if (!tidList.IsEmpty()) {
                // A list that names no id narrows to nothing, as an IN of no id would.
                CString marks;
                for (const CString& id : ids) {
                    // The list "'1','2'" gives the marks "?, ?" and adds 1 and 2 behind the status
                    // and the seller.
                    marks += marks.IsEmpty() ? u"?" : u", ?";
                    values.push_back(id);
                }
                where += ids.empty() ? CString(u" AND 0") : u" AND i.tid IN (" + marks + u")";
            }
            if (!word.IsEmpty()) {
                where += u" AND (m.buyer_nick LIKE ? ESCAPE '\\' OR i.title LIKE ? ESCAPE '\\')";
                // Added twice because the condition has two marks, one for the nick and one for
                // the title.
                values.push_back(mvbll::LikeContains(word));
                values.push_back(mvbll::LikeContains(word));
            }
            // Counts items, not orders: an order with three waiting items adds 3.
            count = static_cast<long>(ScalarTexts(st, u"SELECT COUNT(*)" + where, values));
            // The item's title, total_fee and payment get names of their own because m.* brings
            // header columns with the same names.
            return QueryTexts(st,
                              u"SELECT i.oid, i.num_iid, i.title AS ProdName, i.price AS ProdPrice, i.num AS "
                              u"ProdCount, i.total_fee AS ProdAmount, i.payment AS ProdPayment, i.sku_id, "
                              u"i.sku_properties_name, m.*" +
                                  where + u" ORDER BY m.rowid, i.rowid",
                              values);
        });
}

CppSQLite3Query CNetDataBLL::GetLastDT(CppSQLite3DB& db)
{
    Statements st(db);
    return NetCall(
        kLog, nullptr, ErrorText(u"GetLastDT 异常：%s"),
        CppSQLite3Query(), [&] {
            // MAX alone would give one row holding NULL for an empty table. The HAVING drops it,
            // so the caller can simply test eof.
            return st.Query(u"SELECT MAX(creatdatetime) AS creatdatetime FROM net_tbbillmain HAVING COUNT(*) > 0");
        });
}
