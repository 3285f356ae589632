// The store-level steps of the conversion: the old ledger's running cost, the
// shop record, the bill-number counters, the settings, the cloud-platform
// account and the old-data mark.
#include "maintenance/OXAUpdateDlg.h"

#include "client/ProtectedText.h"
#include "host/MainHost.h"
#include "maintenance/OldDataText.h"

#include <MVBLL/StocksBLL.h>

namespace {

// The places of a decimal setting: its leading digits, 0 when it has none.
int LeadingDigits(const CString& text)
{
    // The limit is tested before each digit is added, so the result cannot pass 999 or overflow:
    // "12345" goes 1, 12, 123 and stops there. Reading ends at the first character that is not a
    // digit, so "2.5" gives 2 and a text with a leading blank gives 0.
    int value = 0;
    for (int i = 0; i < text.GetLength() && text[i] >= u'0' && text[i] <= u'9' && value < 100; ++i)
        value = value * 10 + (text[i] - u'0');
    return value;
}

CString PlacesFormat(int places)
{
    CString format;
    // The doubled percent sign prints as one, so 2 places give "%.02f", a format that FormatWith
    // can apply to a double.
    format.Format(u"%%.0%df", places);
    return format;
}

} // namespace

BOOL COXAUpdateDlg::RecalcOldStockCost(CppSQLite3DB& db)
{
    return olddata::Guarded(*this, u"成本计算", [&] {
        CStocksBLL stocks;
        // Only -1 counts as failure, and it ends the step as FALSE with no text from here; Guarded
        // adds a message only for an exception. ImportStockFlow copies the cost columns as they
        // stand in the old rows, so this has to run before it.
        return stocks.CaculateCost(db) == -1 ? FALSE : TRUE;
    });
}

BOOL COXAUpdateDlg::ImportStoreInfo(CppSQLite3DB& db)
{
    return olddata::Guarded(*this, u"导入店铺信息", [&] {
        CppSQLite3Query q =
            db.execQuery(u"SELECT Industry,OperMode,CompanyName,StoreAddress,Contact,SafeEmail,Field3 FROM SystemInfo");
        // With no row in SystemInfo the loop is skipped and the step still answers TRUE, without
        // m_pStore being needed.
        for (; !q.eof(); q.nextRow()) {
            // The shop record goes to the store at once instead of being queued in an arrSql, so
            // the store must already be open. StoreFailed reports both cases: a store that is not
            // open and an update that failed.
            if (m_pStore == nullptr)
                return olddata::StoreFailed(*this);
            CConversionStore::ShopInfo info;
            info.strIndustry = olddata::CleanField(q, u"Industry");
            info.strMode = olddata::CleanField(q, u"OperMode");
            info.strName = olddata::CleanField(q, u"CompanyName");
            info.strAddr = olddata::CleanField(q, u"StoreAddress");
            info.strContact = olddata::CleanField(q, u"Contact");
            info.strQq = olddata::CleanField(q, u"Field3");
            info.strMail = olddata::CleanField(q, u"SafeEmail");
            if (!m_pStore->UpdateShopInfo(info))
                return olddata::StoreFailed(*this);
        }
        return TRUE;
    });
}

BOOL COXAUpdateDlg::ImportBillCodes(CppSQLite3DB& db, CStringArray& arrSql)
{
    return olddata::Guarded(*this, u"导入BillCode信息", [&] {
        // One counter per kind and month, at the highest number that month reached.
        CppSQLite3Query q = db.execQuery(u"select BillType, PreCode, YearMonth, max(LastNO) as LastNO from BillCode"
                                         u" group by BillType, YearMonth");
        // PreCode is not in the GROUP BY. With a single max() SQLite takes such a column from the
        // row that holds the maximum, so prefix and number come from the same old row: with LastNO
        // 7 and 12 in one month, the counter gets 12 and the prefix stored beside 12.
        for (; !q.eof(); q.nextRow()) {
            CString sql;
            // NumberField is the lenient reader: a LastNO that is NULL, empty or not a number
            // becomes 0, where IntField would throw on a bad text and fail the whole step. The
            // cast drops any fraction.
            sql.Format(u"insert into billcodes(bt,pre,yyyymm,seq) values(%s,%s,%s,%d)",
                       olddata::Literal(olddata::CleanField(q, u"BillType")).GetString(),
                       olddata::Literal(olddata::CleanField(q, u"PreCode")).GetString(),
                       olddata::Literal(olddata::CleanField(q, u"YearMonth")).GetString(),
                       static_cast<int>(olddata::NumberField(q, u"LastNO")));
            arrSql.Add(sql);
        }
        return TRUE;
    });
}

BOOL COXAUpdateDlg::ImportSettings(CppSQLite3DB& db, CStringArray& arrSql)
{
    struct Setting {
        const char16_t* type;
        const char16_t* key;
        const char16_t* remark;
    };
    // Only the settings named here are carried over; rows of SysSetting with another type are
    // passed over. A new entry is enough to copy one more value, but a setting that must also
    // affect this run needs its own branch in the loop below.
    static constexpr Setting kSettings[] = {
        {u"PriceDecimalDot", u"cfg.PriceDecimalDot", u"单价小数位"},
        {u"CountDecimalDot", u"cfg.CountDecimalDot", u"数量小数位"},
        {u"IsProdCode", u"cfg.IsProdCode", u"使用货品代码"},
    };
    return olddata::Guarded(*this, u"导入系统设置信息", [&] {
        for (CppSQLite3Query q = db.execQuery(u"SELECT * FROM SysSetting"); !q.eof(); q.nextRow()) {
            const CString type = CString(q.getStringField(u"SettingType"));
            const CString value = olddata::CleanField(q, u"SettingVal");
            for (const Setting& setting : kSettings) {
                if (type != setting.type)
                    continue;
                CString sql;
                // This is an update, so the key must already have its row in kvs; without one the
                // statement changes nothing and raises no error.
                sql.Format(u"update kvs set v=%s,remark=%s where k=%s", olddata::Literal(value).GetString(),
                           olddata::Literal(setting.remark).GetString(), olddata::Literal(setting.key).GetString());
                arrSql.Add(sql);
                // The later steps of this run write numbers with the imported places.
                const int places = LeadingDigits(value);
                // The statement above is only queued, but the formats change at once.
                // ImportStockFlow formats its prices and counts with them, so it has to run after
                // this step. A value of "2" makes the price format "%.02f", and 3.14159 is then
                // written as 3.14.
                if (type == u"PriceDecimalDot") {
                    m_nPriceDecimals = places;
                    m_strPriceFormat = PlacesFormat(places);
                    // The main window keeps its own copy of the places and the format. Both are
                    // set together so that the two dialogs agree; the conversion also works with
                    // no main window.
                    if (g_pMainDlg != nullptr) {
                        g_pMainDlg->m_nPriceDecimals = places;
                        g_pMainDlg->m_strPriceFormat = m_strPriceFormat;
                    }
                } else if (type == u"CountDecimalDot") {
                    // Same handling as for prices, kept apart because quantities may have a
                    // different number of places.
                    m_nCountDecimals = places;
                    m_strCountFormat = PlacesFormat(places);
                    if (g_pMainDlg != nullptr) {
                        g_pMainDlg->m_nCountDecimals = places;
                        g_pMainDlg->m_strCountFormat = m_strCountFormat;
                    }
                }
            }
        }
        return TRUE;
    });
}

BOOL COXAUpdateDlg::ImportOnlineAccount(CppSQLite3DB& db, CStringArray& arrSql)
{
    return olddata::Guarded(*this, u"导入云平台账号信息", [&] {
        // Each operator with the accounts kept for it; an account kept for no one
        // in particular goes with every operator.
        CppSQLite3Query q = db.execQuery(
            u"SELECT ol.UserName as olUserName,ol.Password as olPassword,u.UserName as lUserName,u.ID as lID"
            u" FROM User u LEFT JOIN OnlineUser ol"
            u" ON ol.LocUserID = u.ID OR ifnull(trim(ol.LocUserID), '') = ''"
            u" ORDER BY u.ID, ol.ID");
        CString records;
        for (; !q.eof(); q.nextRow()) {
            // The left join also returns operators that have no account at all; an empty account
            // name leaves them out of the list.
            const CString account = olddata::CleanField(q, u"olUserName");
            if (account.IsEmpty())
                continue;
            // Never in clear: the per-user protected form the main window reads.
            const CString password = CString(q.getStringField(u"olPassword"));
            // The password is read without CleanField, so no character is removed before it is
            // sealed. An empty one stays empty and leaves nothing between its two bars.
            const CString sealed = password.IsEmpty() ? CString() : protected_text::Protect(password);
            CString record;
            // The order of the four parts is a stored format: account, sealed password, operator
            // name, operator ID. Two operators sharing account "a" give
            // "a|<sealed>|u1|1;a|<sealed>|u2|2".
            record.Format(u"%s|%s|%s|%lld", account.GetString(), sealed.GetString(),
                          olddata::CleanField(q, u"lUserName").GetString(), olddata::IntField(q, u"lID"));
            if (!records.IsEmpty())
                records += u";";
            records += record;
        }
        // All records share one kvs row under the key OnlineUser. When no account was found, no
        // row is written, not even an empty one.
        if (!records.IsEmpty()) {
            CString sql;
            sql.Format(u"insert into kvs(k,v,remark) values(%s,%s,%s)", olddata::Literal(u"OnlineUser").GetString(),
                       olddata::Literal(records).GetString(), olddata::Literal(u"保存云平台账号").GetString());
            arrSql.Add(sql);
        }
        return TRUE;
    });
}

// The mark is written straight through m_pStore, not queued with the steps' statements, and its
// three values are bound to the question marks in order. With no store open nothing is written or
// reported.
void COXAUpdateDlg::MarkOldDataRestored()
{
    // The answer is not looked at: without the mark the restore still converts.
    if (m_pStore != nullptr)
        m_pStore->Exec(u"insert into kvs(k,v,remark) values(?,?,?)",
                       {CString(u"mix.IsOldTLX"), CString(u"1"), CString(u"恢复旧数据标识")});
}
