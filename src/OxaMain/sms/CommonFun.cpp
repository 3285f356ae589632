// The daily report runs on timer 25's worker: its requests take the main
// window's text road, which shows nothing, and a failure is only the answer.
#include "sms/CommonFun.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "framework/TextRoadReply.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "sms/SmsChannels.h"

#include <platform/CodePage.h>

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace sms {
namespace {

constexpr const char16_t* kRecordKey = u"mix.StoreMgrInfo";
constexpr const char16_t* kRecordRemark = u"短信经营报告";
constexpr int kCutChars = 62;

CString DateText(const QDate& date)
{
    CString strDate;
    strDate.Format(u"%d-%02d-%02d", date.year(), date.month(), date.day());
    return strDate;
}

// Folds a null reply into nullopt, so callers have one test for failure before they read rows.
std::optional<Json::Value> Ask(CMainHost& host, const char* cmd, const Json::Value& fields)
{
    Json::Value reply = textroad::AcceptedReply(host, cmd, fields);
    if (reply.isNull())
        return std::nullopt;
    return reply;
}

// The sum of one column of the bills of the day; nothing when the query failed.
std::optional<double> BillColumnSum(CMainHost& host, const char* cmd, const CString& strDay)
{
    // Both ends of the range are the same day, which limits the query to that one day.
    Json::Value fields;
    fields["from_on"] = platform::WideToUtf8(strDay.str());
    fields["to_on"] = platform::WideToUtf8(strDay.str());
    fields["strcmp"] = "";
    const std::optional<Json::Value> reply = Ask(host, cmd, fields);
    if (!reply)
        return std::nullopt;
    const int column = ReplyColumns(*reply)(u"disc_amt");
    // A day without bills gives 0, a valid figure; only a failed query gives nothing, and that
    // stops the whole report.
    double sum = 0;
    if (column >= 0)
        for (const Json::Value& row : ReplyRows(*reply))
            sum += JsonReal(RowCell(row, column));
    return sum;
}

// What the partners of the kind owe (customers) or are owed (suppliers); the
// walk-in customers never count.
std::optional<double> PartnerBalanceSum(CMainHost& host, int nKind)
{
    Json::Value fields;
    fields["tye"] = nKind;
    // The order of this list fixes the cells read below: name is cell 1 and cur_amt cell 2. Change
    // them together.
    fields["flds"] = "id,name,cur_amt";
    const std::optional<Json::Value> reply = Ask(host, "company.q", fields);
    if (!reply)
        return std::nullopt;
    double sum = 0;
    for (const Json::Value& row : ReplyRows(*reply)) {
        const CString strName = JsonText(RowCell(row, 1));
        // The names are skipped for kind 1 only; with kind 2 every row counts.
        if (nKind == 1 && (strName == u"零售客户" || strName == u"批发客户"))
            continue;
        sum += JsonReal(RowCell(row, 2));
    }
    return sum;
}

} // namespace

CString ShortenedReportText(const CString& strText)
{
    if (strText.GetLength() <= kPartChars)
        return strText;
    // A cut text is 65 characters long, 62 kept and three dots.
    return strText.Left(kCutChars) + u"...";
}

} // namespace sms

CCommonFun::CCommonFun(sms::ReportSource* pSource, Clock clock) : m_pSource(pSource), m_clock(std::move(clock)) {}
// The map holds raw pointers it owns, so the items must be freed before it goes.
CCommonFun::~CCommonFun() { ClearRemindItems(); }

void CCommonFun::SetClock(Clock clock) { m_clock = std::move(clock); }

// An empty clock means the system's local time.
QDateTime CCommonFun::Now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }

BOOL CCommonFun::AlwaysTrue(CString& /*strError*/) { return TRUE; }

// Checks in order the owner's number, the day's record, its sent flag and the hour, and only then
// sends. The record is what keeps runs apart: it holds the text and whether it has gone out, so a
// run that fails later leaves the text for the next one.
BOOL CCommonFun::SendDailyReportSms(CString& strError)
{
    if (m_pSource == nullptr) {
        strError = u"发送短信异常。";
        return FALSE;
    }
    const QDateTime now = Now();
    const CString strToday = sms::DateText(now.date());
    try {
        // Asked first, so that without a number no report is built or stored.
        if (m_pSource->OwnerContact().IsEmpty()) {
            strError = u"接收经营报告短信的手机号码为空！";
            return FALSE;
        }
        CString strText;
        int nSent = 0;
        // strText is still empty here, so this call only looks the record up and stores nothing.
        if (!ReadReportRecord(strToday, strText, nSent)) {
            // The text of a day is built once, by its first run, whatever the hour.
            strText = BuildDailyReportText(strToday);
            if (strText.IsEmpty()) {
                strError = u"发送短信失败，原因：经营报告数据读取失败";
                return FALSE;
            }
            // Now strText is set, so the same call stores it with flag 0. Its FALSE result is
            // expected for a new record; m_bStoreFailed tells whether the write worked.
            ReadReportRecord(strToday, strText, nSent);
            // Without the record the day's sending could not be marked: it would go again at every run.
            if (m_bStoreFailed) {
                strError = u"发送短信失败，原因：经营报告保存失败";
                return FALSE;
            }
        }
        if (nSent != 0)
            return FALSE;
        const int nHour = now.time().hour();
        // Only the hour counts: 7:59 is refused, 20:59 still passes and 21:00 is refused. The text
        // is already stored by then, so a later run in the allowed hours sends it.
        if (nHour < 8 || nHour > 20) {
            strError = u"发送短信失败，原因：发送短信时段为8点到20点";
            return FALSE;
        }
        // Only the sent copy is shortened; the record keeps the full text.
        CString strAnswer = m_pSource->RunReminder(u"shopHelper", sms::ShortenedReportText(strText));
        strAnswer.Trim();
        // Any answer but "0" leaves the flag unset, so the next run tries again.
        if (strAnswer == u"0") {
            MarkReportSent(strToday, TRUE);
            return TRUE;
        }
        strError.Format(u"发送短信失败，原因：%s", strAnswer.GetString());
    } catch (...) {
        // Every exception ends as this general reason and FALSE, so none reaches the caller.
        strError = u"发送短信异常。";
    }
    return FALSE;
}

// strDate is the day of the run, and the bills are those of the day before: the first of March in
// a leap year reports the 29th of February. An invalid date gives an empty text, which the caller
// takes as a failure.
CString CCommonFun::BuildDailyReportText(CString strDate)
{
    if (m_pSource == nullptr)
        return CString();
    try {
        const QDate date = QDate::fromString(QString::fromStdU16String(strDate.str()), u"yyyy-MM-dd");
        if (!date.isValid())
            return CString();
        const CString strYesterday = sms::DateText(date.addDays(-1));
        CMainHost& host = m_pSource->Host();
        const std::optional<double> income = sms::BillColumnSum(host, "sale.q", strYesterday);
        const std::optional<double> expense = sms::BillColumnSum(host, "pur.q", strYesterday);
        // The balances and the stock warnings are asked for without a date, unlike the two bill
        // sums.
        const std::optional<double> receivables = sms::PartnerBalanceSum(host, 1);
        const std::optional<double> payables = sms::PartnerBalanceSum(host, 2);
        const int nWarnings = m_pSource->StockWarnings();
        // A figure that could not be read would be reported as a wrong one.
        if (!income || !expense || !receivables || !payables || nWarnings < 0)
            return CString();
        CString strText;
        strText.Format(u"昨日收入%.02f元，支出%.02f元，应收款%.02f元，应付款%.02f元,有%d种货品预警。", *income, *expense,
                       *receivables, *payables, nWarnings);
        return strText;
    } catch (...) {
    }
    return CString();
}

// TRUE says only that the request was accepted; callers still check that the value holds a "|".
// Like WriteRecord it uses m_pSource unchecked, so callers must test it first.
BOOL CCommonFun::ReadRecordValue(CString& strValue)
{
    Json::Value fields;
    fields["key"] = platform::WideToUtf8(std::u16string_view(sms::kRecordKey));
    const std::optional<Json::Value> reply = sms::Ask(m_pSource->Host(), "kv.r", fields);
    if (!reply)
        return FALSE;
    strValue = JsonText(JsonMember(*reply, "val"));
    return TRUE;
}

BOOL CCommonFun::WriteRecord(const CString& strDate, const CString& strText, const char16_t* sent)
{
    Json::Value fields;
    fields["key"] = platform::WideToUtf8(std::u16string_view(sms::kRecordKey));
    // The record reads date|text|flag and is split at "|" again, so the text must not contain one,
    // or the flag would be read from the wrong field. The report's format has none.
    fields["val"] = platform::WideToUtf8((strDate + u"|" + strText + u"|" + sent).str());
    fields["remark"] = platform::WideToUtf8(std::u16string_view(sms::kRecordRemark));
    return sms::Ask(m_pSource->Host(), "kv.w", fields) ? TRUE : FALSE;
}

// Looks up and, given a text, also stores. An empty strText makes it a pure lookup. On a match
// strText and nSent are overwritten from the record.
BOOL CCommonFun::ReadReportRecord(CString strDate, CString& strText, int& nSent)
{
    // Cleared on each call, so a failed write of an earlier run cannot stop this one.
    m_bStoreFailed = false;
    if (m_pSource == nullptr)
        return FALSE;
    BOOL bFound = FALSE;
    try {
        CString strValue;
        if (ReadRecordValue(strValue) && strValue.Find(u'|') >= 0) {
            CStringArray fields;
            CUtils::SplitString(strValue, u'|', fields);
            if (fields.GetSize() >= 2 && fields.GetAt(0) == strDate) {
                strText = fields.GetAt(1);
                // A missing or non-numeric flag reads as 0, not yet sent.
                nSent = fields.GetSize() >= 3 ? QString::fromStdU16String(fields.GetAt(2).str()).trimmed().toInt() : 0;
                bFound = TRUE;
            }
        }
        if (!bFound && !strText.IsEmpty()) {
            // One key holds a single record, so the new day's text replaces the one of the day
            // before.
            m_bStoreFailed = !WriteRecord(strDate, strText, u"0");
            nSent = 0;
        }
    } catch (...) {
    }
    return bFound;
}

// Reads the record afresh and writes its own text back, so only the flag changes and the full text
// survives, not the shortened one that was sent.
BOOL CCommonFun::MarkReportSent(CString strDate, BOOL bSent)
{
    if (m_pSource == nullptr)
        return FALSE;
    try {
        CString strValue;
        // A value without "|" is no record, and nothing is written over it.
        if (!ReadRecordValue(strValue) || strValue.Find(u'|') < 0)
            return FALSE;
        CStringArray fields;
        CUtils::SplitString(strValue, u'|', fields);
        // Another day's record keeps its own text and flag.
        if (fields.GetSize() < 2 || fields.GetAt(0) != strDate)
            return FALSE;
        return WriteRecord(strDate, fields.GetAt(1), bSent ? u"1" : u"0");
    } catch (...) {
    }
    return FALSE;
}
