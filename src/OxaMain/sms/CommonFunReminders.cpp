// CCommonFun: the store reminders of the older database. For every pending
// reminder (StoreRemindResult joined with its StoreRemind rule) it works out
// whether it is due and when it is next done, and writes both back. A rule's
// statement is kept as text in the store: it runs only when it is one read-only
// SELECT, and a setting's value enters it as a bound value, never as SQL.
#include "sms/CommonFun.h"

#include <MVBLL/LockMgr.h>
#include <MVBLL/StoredSelect.h>
#include <MVBLL/SysBLL.h>
#include <MVBLL/SysBLLEx.h>

#include <Widgetry/Base64.h>
#include <Widgetry/VantorWTS.h>

#include <platform/CRuntime.h>
#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>
#include <platform/Profile.h>
#include <platform/SuperLog.h>
#include <platform/Time.h>

#include <QDate>
#include <QDateTime>
#include <QString>

#include <string>
#include <vector>

namespace {

// Where a setting's value stands in a rule's statement.
constexpr const char16_t* kValueMark = u"?1";
// Seven days in hours; LastStoreTestCount turns it into seconds for its comparison.
constexpr int kDueHours = 168;

// The statement with every occurrence of the key's name in place of its value:
// outside a quoted text the mark itself, inside one the text joined with the mark.
CString MarkedStatement(const CString& strSql, const CString& strKey)
{
    // An empty key would equal the empty Mid(i, 0) at the first unquoted character and move i by
    // 0, so the loop would not end.
    if (strKey.IsEmpty())
        return strSql;
    CString out;
    int i = 0;
    const int n = strSql.GetLength();
    while (i < n) {
        if (strSql[i] == u'\'') {
            // One quoted text, its doubled quotes included.
            int end = i + 1;
            CString inner;
            while (end < n) {
                if (strSql[end] == u'\'') {
                    // A doubled quote stands for one quote character and does not end the text.
                    // Both quotes go into inner, so its pieces can be put between quotes again as
                    // they are.
                    if (end + 1 < n && strSql[end + 1] == u'\'') {
                        inner += u"''";
                        end += 2;
                        continue;
                    }
                    break;
                }
                inner += strSql[end++];
            }
            if (inner.Find(strKey) < 0) {
                out += strSql.Mid(i, end + 1 - i);
            } else {
                // With the key Days, the text 'in Days left' becomes ('in ' || ?1 || ' left'). The
                // brackets keep the joined text one operand of the expression around it. Repeated
                // marks are all ?1, so a single bind fills each of them.
                CString joined;
                int from = 0;
                for (int at = inner.Find(strKey); at >= 0; at = inner.Find(strKey, from)) {
                    joined += u"'" + inner.Mid(from, at - from) + u"' || " + kValueMark + u" || ";
                    from = at + strKey.GetLength();
                }
                out += u"(" + joined + u"'" + inner.Mid(from) + u"')";
            }
            i = end + 1;
            continue;
        }
        if (strSql.Mid(i, strKey.GetLength()) == strKey) {
            out += kValueMark;
            i += strKey.GetLength();
            continue;
        }
        out += strSql[i++];
    }
    return out;
}

// A whole number binds as a number (as it read when it stood in the text), anything else as text.
void BindValue(CppSQLite3Statement& statement, const CString& strValue)
{
    // Trimming serves the number tests only; a value that is no number is bound below with its
    // blanks.
    const QString value = QString::fromStdU16String(strValue.str()).trimmed();
    bool whole = false;
    const qlonglong number = value.toLongLong(&whole);
    if (whole) {
        statement.bind(1, static_cast<long long>(number));
        return;
    }
    bool real = false;
    const double fraction = value.toDouble(&real);
    if (real)
        statement.bind(1, fraction);
    else
        statement.bind(1, strValue);
}

// Gives the form in which strResultDate is kept: seconds since 1970 as decimal text.
CString SecondsText(qint64 seconds)
{
    CString text;
    text.Format(u"%d", static_cast<int>(seconds));
    return text;
}

} // namespace

// The order matters: saving writes the nCount and strResultDate that loading has worked out for
// the items in m_mapRemindItems.
void CCommonFun::RefreshRemindItems()
{
    LoadRemindItem();
    SaveRemindItem();
}

int CCommonFun::RemindItemsIdle()
{
    return 0;
}

int CCommonFun::DaysInMonth(int nYear, int nMonth)
{
    switch (nMonth) {
    case 2:
        // The 400 test must come before the 100 test: 2000 has 29 days, 1900 has 28, and 2024
        // reaches the last line and has 29.
        if (nYear % 400 == 0)
            return 29;
        if (nYear % 100 == 0)
            return 28;
        return nYear % 4 == 0 ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    default:
        // A month outside 1 to 12 has no days.
        return 0;
    }
}

// The map holds owning raw pointers, so the items are deleted before the entries go. Until this
// runs, items stay in the map from one load to the next.
void CCommonFun::ClearRemindItems()
{
    for (auto& [name, pItem] : m_mapRemindItems)
        delete pItem;
    m_mapRemindItems.clear();
}

// Takes the first column of the first row as the count; no row, or a refused statement, gives 0.
// An empty strKeyName means the statement has no setting in it.
int CCommonFun::StoredSelectCount(const CString& strSql, const CString& strKeyName, const CString& strKeyValue)
{
    CppSQLite3DB& db = *m_pDb;
    // Declared before the statement and the row, so it is destroyed after them and the lock covers
    // the whole query.
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    const CString strMarked = MarkedStatement(strSql, strKeyName);
    // The check sees the marked text, the same text that is compiled below. The setting's value is
    // not part of it yet and cannot change its outcome.
    if (!mvbll::IsOneReadOnlySelect(db, strMarked)) {
        CSuperLog::WriteLog(u"LoadRemindItem 提醒语句不是单条只读查询，未执行：" + strSql, enLogError, true);
        return 0;
    }
    CppSQLite3Statement statement = db.compileStatement(strMarked.GetString());
    if (!strKeyName.IsEmpty())
        BindValue(statement, strKeyValue);
    CppSQLite3Query row = statement.execQuery();
    return row.eof() ? 0 : row.getIntField(0);
}

// Answers 1 when the store test is due and 0 when it is not. The setting is Base64 text; the
// decoded part before the first bar is the time of the last test.
int CCommonFun::LastStoreTestCount()
{
    const CString strStored = CSysBLLEx().GetSysSetting(*m_pDb, u"LastStoreTestInfo");
    if (strStored.IsEmpty())
        return 1;
    const std::string encoded = platform::ToBytes(strStored.str(), CP_ACP);
    CBase64 base64;
    const int nLength = base64.Decode(encoded.c_str(), static_cast<UINT>(encoded.size()));
    // A failed decode may give a negative length, which would turn into a huge size without this
    // test.
    const std::string decoded(reinterpret_cast<const char*>(base64.DecodedMessage()),
                              nLength > 0 ? static_cast<std::size_t>(nLength) : 0);
    CString strText(platform::ToWide(decoded.c_str(), CP_ACP));
    const int nBar = strText.Find(u'|');
    if (nBar >= 0)
        strText = strText.Left(nBar);
    COleDateTime tested;
    // A test time that cannot be read counts as no test.
    if (!tested.ParseDateTime(strText.GetString()))
        return 1;
    const QDateTime at(QDate(tested.GetYear(), tested.GetMonth(), tested.GetDay()),
                       QTime(tested.GetHour(), tested.GetMinute(), tested.GetSecond()));
    // The limit is 168 * 3600 = 604800 seconds and the comparison is strict: a test exactly seven
    // days old still gives 0, one second more gives 1.
    return at.secsTo(Now()) > static_cast<qint64>(kDueHours) * 3600 ? 1 : 0;
}

// Reads strResultDateType as a type and a number with a bar between them: "2|3" gives nType 2 and
// n 3, and without a bar n is 0. An empty type leaves the date alone.
void CCommonFun::WorkOutResultDate(RemindItem& item)
{
    if (item.strResultDateType.IsEmpty())
        return;
    const int nBar = item.strResultDateType.Find(u'|');
    const int nType = _wtoi(nBar < 0 ? item.strResultDateType.GetString() : item.strResultDateType.Left(nBar).GetString());
    const int n = nBar < 0 ? 0 : _wtoi(item.strResultDateType.Mid(nBar + 1).GetString());
    const QDateTime now = Now();
    if (nType == 2) {
        // Counts back from the end of the current month: in June, n = 0 gives day 30 and n = 3
        // gives day 27.
        const int nDay = DaysInMonth(now.date().year(), now.date().month()) - n;
        CString strToday;
        strToday.Format(u"%04d-%02d-%02d", now.date().year(), now.date().month(), now.date().day());
        CString strDate;
        // The first eight characters are year and month with their dashes, so "2024-06-15" and day
        // 27 give "2024-06-27".
        strDate.Format(u"%s%d", strToday.Left(8).GetString(), nDay);
        COleDateTime date;
        // A day before the 1st is no date: the stored one stays.
        if (!date.ParseDateTime(strDate.GetString()))
            return;
        item.strResultDate = SecondsText(QDateTime(QDate(date.GetYear(), date.GetMonth(), date.GetDay()), QTime(0, 0))
                                             .toSecsSinceEpoch());
    } else if (nType == 3 && item.strResultDate.IsEmpty()) {
        // Set only while no date is held. SaveRemindItem stores it, and working it out again at
        // each refresh would keep pushing it n days ahead.
        item.strResultDate = SecondsText(now.addDays(n).toSecsSinceEpoch());
    }
}

// Returns 1 when every item was worked out, 0 without a database or after an exception.
int CCommonFun::LoadRemindItem()
{
    if (m_pDb == nullptr)
        return 0;
    try {
        CSysBLLEx sys;
        CppSQLite3Query rows = sys.GetStoreRemind(*m_pDb, CString());
        if (rows.eof()) {
            // Every reminder has popped up: they all start again.
            rows.finalize();
            // The finished query is closed first, so no read is open on the table while it is
            // updated. The list is then asked for once more; if it is still empty, the loop below
            // has nothing to do.
            sys.UpdateStoreRemindIntField(*m_pDb, u"IsHavePopup", CString(), 0, 1);
            rows = sys.GetStoreRemind(*m_pDb, CString());
        }
        for (; !rows.eof(); rows.nextRow()) {
            const CString strName = rows.getStringField(u"RemindName");
            // A known name keeps its item, with the date held in memory and the rule as first
            // read. Replacing the pointer would also leak the old item.
            if (m_mapRemindItems.count(strName) != 0)
                continue;
            auto* pItem = new RemindItem;
            pItem->strName = strName;
            pItem->nDoneType = rows.getIntField(u"RemindDoneType");
            pItem->strDetail = rows.getStringField(u"RemindDetailDone");
            pItem->strResultDateType = rows.getStringField(u"ResultDoneDateType");
            pItem->strResultDate = rows.getStringField(u"ResultDoneDate");
            m_mapRemindItems[strName] = pItem;
        }
        rows.finalize();

        CVantorWTS wts;
        const CString strIni = wts.GetWorkPath(0) + u"\\UserCfg\\SysSetting.ini";
        for (auto& [name, pItem] : m_mapRemindItems) {
            RemindItem& item = *pItem;
            // Items outlive a load, so a count from the last round must not make a reminder due in
            // this one.
            item.nCount = 0;
            switch (item.nDoneType) {
            case 0:
                item.nCount = 1;
                break;
            case 1:
                item.nCount = StoredSelectCount(item.strDetail, CString(), CString());
                break;
            case 2:
                item.nCount = LastStoreTestCount();
                break;
            case 3: {
                // section|key|statement; the statement may hold "|" itself.
                const int nFirst = item.strDetail.Find(u'|');
                // In "Main|Days|SELECT 1" the bars are at 4 and 9: the section is "Main", the key
                // is the four characters from 5, and the statement starts at 10. With fewer than
                // two bars the count stays 0.
                const int nSecond = nFirst < 0 ? -1 : item.strDetail.Find(u'|', nFirst + 1);
                if (nSecond < 0)
                    break;
                const CString strSection = item.strDetail.Left(nFirst);
                const CString strKey = item.strDetail.Mid(nFirst + 1, nSecond - nFirst - 1);
                // The call gets 260 as its size, terminator included, so a longer value is cut. A
                // missing key reads as empty text.
                char16_t value[261] = {};
                ::GetPrivateProfileStringW(strSection.GetString(), strKey.GetString(), u"", value, 260,
                                           strIni.GetString());
                item.nCount = StoredSelectCount(item.strDetail.Mid(nSecond + 1), strKey, CString(value));
                break;
            }
            default:
                break;
            }
            // Runs for due and not due items alike, as the date does not depend on nCount.
            WorkOutResultDate(item);
        }
        return 1;
    } catch (const CppSQLite3Exception& e) {
        CString line;
        line.Format(u"LoadRemindItem 异常 %s", e.errorMessage());
        CSuperLog::WriteLog(line, enLogError, true);
    } catch (...) {
        CSuperLog::WriteLog(u"LoadRemindItem 未知异常！", enLogError, true);
    }
    return 0;
}

void CCommonFun::SaveRemindItem()
{
    if (m_pDb == nullptr)
        return;
    try {
        CSysBLLEx sys;
        for (const auto& [name, pItem] : m_mapRemindItems) {
            // Due means exactly 1, not just above zero: a statement that returns 3 leaves IsPopup
            // as it was.
            if (pItem->nCount == 1)
                sys.UpdateStoreRemindIntField(*m_pDb, u"IsPopup", pItem->strName, 1, 0);
            // An empty date is not written, so it cannot wipe the stored one.
            if (!pItem->strResultDateType.IsEmpty() && !pItem->strResultDate.IsEmpty())
                sys.UpdateStoreRemindCStringField(*m_pDb, u"ResultDoneDate", pItem->strName, pItem->strResultDate,
                                                  0);
        }
    } catch (...) {
    }
}
