// CNetDataBLL: the shop, the sender address, the regions and the delivery companies.
#include <MVBLL/NetDataBLL.h>
#include <MVBLL/Savepoint.h>

#include "NetDataSteps.h"

using namespace mvbll::netdata;
using mvbll::Statements;

namespace {

// The order is fixed by the caller's array: text i goes into column i, which puts state, city,
// district, address and zip at 7 to 11. Moving a name here means moving kShopState and the
// caller's texts too.
const std::vector<CString> kShopColumns = {u"sid",      u"cid",     u"nick", u"title",    u"desc",
                                           u"bulletin", u"country", u"state", u"city",    u"district",
                                           u"address",  u"zip",     u"pic_path", u"created", u"modified"};
// Shop texts 7 to 11 seed the sender address.
constexpr int kShopState = 7;

// "<name>,<error>": the readers' message, no log line.
auto NamedError(const char16_t* name)
{
    return [name](const CppSQLite3Exception& e) { return CString(name) + u"," + e.errorMessage(); };
}

// Binds name, then parent, to the two placeholders of sql. Empty means no row matched, which
// GetCityInfoByName takes as the sign to keep the id it has.
CString FirstId(Statements& st, const char16_t* sql, const CString& name, const CString& parent)
{
    CppSQLite3Query row = st.Query(sql, name, parent);
    return row.eof() ? CString() : CString(row.getStringField(0));
}

} // namespace

// Replaces the stored shop and, when there is no sender address yet, seeds one from the same
// texts. Gives 0 once all is committed, and -1 for an empty first text or a database error, with
// the reason in message.
int CNetDataBLL::UpdateTBShopInfoData(CppSQLite3DB& db, CStringArray& shop, CString& message)
{
    if (At(shop, 0).IsEmpty()) {
        message = u"数据内容为空！";
        return -1;
    }
    // Declared outside the body because the error text is built from st after a statement has
    // thrown.
    Statements st(db);
    return NetCall(
        kBoth, &message,
        ErrorAndStatementText(u"Err: UpdateTBShopInfoData()\r\n%s;\r\nsql=%s", st),
        -1, [&] {
            // Delete, insert and seed share one savepoint: a failure between them must not leave
            // the shop table empty.
            mvbll::CSavepoint unit(db, u"UpdateTBShopInfoData");
            st.Dml(u"DELETE FROM net_tbshop");
            std::vector<CString> values;
            for (std::size_t i = 0; i < kShopColumns.size(); ++i)
                values.push_back(At(shop, static_cast<int>(i)));
            InsertTexts(st, u"net_tbshop", kShopColumns, values);
            // A sender address already on file wins: refreshing the shop does not overwrite what
            // UpdateSenderAddr stored.
            if (st.Scalar(0, u"SELECT COUNT(*) FROM net_tbaddress") == 0)
                st.Dml(u"INSERT INTO net_tbaddress (sender_state, sender_city, sender_district, sender_address, "
                       u"sender_zip, lastupdate) VALUES (?, ?, ?, ?, ?, ?)",
                       At(shop, kShopState), At(shop, kShopState + 1), At(shop, kShopState + 2),
                       At(shop, kShopState + 3), At(shop, kShopState + 4), CSysBLL().GetTimeNowLong());
            unit.Commit();
            message.Empty();
            return 0;
        });
}

// There is no WHERE, so each SystemInfo row gets the name and address that StageStoreBlock reads
// for the printouts. With flags 0 and an empty error text, a failure shows only in the -1.
int CNetDataBLL::UpdataTBShopInfoData(CppSQLite3DB& db, CString storeName, CString storeAddress)
{
    CSysBLL::GetSafeString(storeName);
    CSysBLL::GetSafeString(storeAddress);
    Statements st(db);
    return NetCall(0, nullptr, [](const CppSQLite3Exception&) { return CString(); }, -1, [&] {
        st.Dml(u"UPDATE SystemInfo SET CompanyName = ?, StoreAddress = ?", storeName, storeAddress);
        return 0;
    });
}

CppSQLite3Query CNetDataBLL::GetSenderAddr(CppSQLite3DB& db)
{
    Statements st(db);
    return NetCall(
        kLog, nullptr, ErrorText(u"GetSenderAddr 异常：%s"),
        CppSQLite3Query(), [&] { return st.Query(u"SELECT * FROM net_tbaddress ORDER BY rowid LIMIT 1"); });
}

// The unnamed text plays no part in the result: all address rows come back, in rowid order.
CppSQLite3Query CNetDataBLL::GetSellerInfo(CppSQLite3DB& db, CString, CString& message)
{
    Statements st(db);
    return NetCall(kMessage, &message, NamedError(u"GetSellerInfo"), CppSQLite3Query(),
                   [&] { return st.Query(u"SELECT * FROM net_tbaddress ORDER BY rowid"); });
}

// Inserts into an empty table; otherwise the update, having no WHERE, puts the same values into
// all rows. The caller gets no result: a failure goes to the log.
void CNetDataBLL::UpdateSenderAddr(CppSQLite3DB& db, CString name, CString mobile, CString zip, CString state,
                                   CString city, CString district, CString address)
{
    Statements st(db);
    NetCall(
        kLog, nullptr, ErrorText(u"UpdateSenderAddr 异常：%s"),
        0, [&] {
            if (st.Scalar(0, u"SELECT COUNT(*) FROM net_tbaddress") == 0)
                st.Dml(u"INSERT INTO net_tbaddress (sender_name, sender_mobile, sender_zip, sender_state, sender_city, "
                       u"sender_district, sender_address, lastupdate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       name, mobile, zip, state, city, district, address, CSysBLL().GetTimeNowLong());
            else
                st.Dml(u"UPDATE net_tbaddress SET sender_name = ?, sender_mobile = ?, sender_zip = ?, sender_state = ?, "
                       u"sender_city = ?, sender_district = ?, sender_address = ?",
                       name, mobile, zip, state, city, district, address);
            return 0;
        });
}

CppSQLite3Query CNetDataBLL::GetCityInfo(CppSQLite3DB& db, CString name, CString& message)
{
    Statements st(db);
    return NetCall(kMessage, &message, NamedError(u"GetCityInfo"), CppSQLite3Query(), [&] {
        // The result lists the rows whose parent_id is the named region's id. This start value
        // stays when no region has the name, so an unknown name lists the children of id 1.
        CString parent = u"1";
        {
            CppSQLite3Query region = st.Query(u"SELECT id FROM net_tbcity WHERE name = ? ORDER BY rowid LIMIT 1", name);
            if (!region.eof())
                parent = region.getStringField(0);
        }
        return st.Query(u"SELECT * FROM net_tbcity WHERE parent_id = ? ORDER BY rowid", parent);
    });
}

// Narrows level by level: the province's id limits the city, the city's id limits the district.
// The result has the id column only, and no row when the district is not found there.
CppSQLite3Query CNetDataBLL::GetCityInfoByName(CppSQLite3DB& db, CString province, CString city, CString district,
                                               CString& message)
{
    Statements st(db);
    return NetCall(kMessage, &message, NamedError(u"GetCityInfoByName"), CppSQLite3Query(), [&] {
        CString id;
        {
            CppSQLite3Query region =
                st.Query(u"SELECT id FROM net_tbcity WHERE name = ? ORDER BY rowid LIMIT 1", province);
            if (!region.eof())
                id = region.getStringField(0);
        }
        // Without the province the city and the district are looked for under an empty parent id.
        const CString cityId =
            FirstId(st, u"SELECT id FROM net_tbcity WHERE name = ? AND parent_id = ? ORDER BY rowid LIMIT 1", city, id);
        // A city that is not found leaves the province's id in place, so the district is looked
        // for directly below the province: with province id 11 and no such city, the last query
        // runs with parent_id = 11.
        if (!cityId.IsEmpty())
            id = cityId;
        return st.Query(u"SELECT id FROM net_tbcity WHERE name = ? AND parent_id = ? ORDER BY rowid", district, id);
    });
}

CppSQLite3Query CNetDataBLL::GetDeliveryComInfo(CppSQLite3DB& db, CString name, CString& message)
{
    Statements st(db);
    return NetCall(kMessage, &message, NamedError(u"GetDeliveryComInfo"), CppSQLite3Query(),
                   [&] { return st.Query(u"SELECT * FROM net_tblogst WHERE name = ? ORDER BY rowid", name); });
}

CppSQLite3Query CNetDataBLL::GetCompanyInfo(CppSQLite3DB& db, CString& message)
{
    Statements st(db);
    return NetCall(kMessage, &message, NamedError(u"GetCompanyInfo"), CppSQLite3Query(),
                   [&] { return st.Query(u"SELECT * FROM net_tblogst ORDER BY rowid"); });
}

// Each row is read as code, id, name. An id already in the table is skipped, so its stored code
// and name stay and a repeated id in rows counts once. No savepoint is opened here: UpdateCompany
// relies on its own to undo a half-filled list.
int CNetDataBLL::InsertCompany(CppSQLite3DB& db, BillLineRows rows, int count, CString& message)
{
    Statements st(db);
    return NetCall(
        kBoth, &message,
        ErrorText(u"InsertCompany() ERR:\r\n %s"), -1,
        [&] {
            for (std::size_t i = 0; i < RowsToTake(rows, count); ++i) {
                const std::vector<CString>& row = rows[i];
                if (st.Scalar(0, u"SELECT COUNT(*) FROM net_tblogst WHERE id = ?", At(row, 1)) > 0)
                    continue;
                st.Dml(u"INSERT INTO net_tblogst (id, code, name) VALUES (?, ?, ?)", At(row, 1), At(row, 0),
                       At(row, 2));
            }
            return 0;
        });
}

// Replaces the whole company list. Since the table is emptied first, InsertCompany can skip only
// ids repeated within rows, and the first of them wins.
int CNetDataBLL::UpdateCompany(CppSQLite3DB& db, BillLineRows rows, int count, CString& message)
{
    Statements st(db);
    return NetCall(
        kBoth, &message,
        ErrorText(u"UpdateCompany() ERR:\r\n %s"), -1,
        [&] {
            mvbll::CSavepoint unit(db, u"UpdateCompany");
            st.Dml(u"DELETE FROM net_tblogst");
            // InsertCompany turns its exception into -1 and has already filled message, so the
            // result must be tested here. Returning before Commit keeps the old list.
            if (InsertCompany(db, rows, count, message) == -1)
                return -1;
            unit.Commit();
            return 0;
        });
}
