// The usage upload: the function-use counts of each month, sent to the usage
// log service ([OnlineServices] of the system settings) and taken off the table
// once accepted; and the used-time mark of the main window.
#include "shell/MVMainDlg.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "framework/Utils.h"
#include "host/TextRequests.h"

#include <Widgetry/VantorWTS.h>
#include <platform/CRuntime.h>
#include <platform/CodePage.h>
#include <platform/SuperLog.h>

#include <json/writer.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Posts the stored use counts to a configured HTTP service, one date at a time, and then subtracts
// from the table what was posted. PostWedServiceData3 drives the run: it loads a date's rows,
// turns them into a JSON document, posts that and, once the reply is accepted, runs SQL built from
// the same rows. The first date that cannot be parsed or is not accepted ends the run, so its
// counts and those of later dates stay for another call. AddUsedHour stands apart and just moves a
// time mark.
constexpr const char16_t* kOnlineServices = u"OnlineServices";
constexpr int kDefaultUsageLogPort = 80;

CString OnlineSetting(const char16_t* key)
{
    CString strValue = host::ReadSystemSetting(kOnlineServices, key, u"", 256);
    strValue.Trim();
    return strValue;
}

int UsageLogPort()
{
    // _wtoi gives 0 for an empty or non-numeric setting, so a missing port falls back to 80, as do
    // -1 and 70000.
    const int nPort = _wtoi(OnlineSetting(u"UsageLogPort"));
    return nPort > 0 && nPort <= 65535 ? nPort : kDefaultUsageLogPort;
}

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// One row of x_OperateInfo as "SELECT *" answers it: UseDate, FunNo, UseTimes.
CString RowFunNo(const Json::Value& row)
{
    return JsonText(RowCell(row, 1));
}

int RowUseTimes(const Json::Value& row)
{
    return JsonInt(RowCell(row, 2));
}

CString UsageDocument(const CString& strDay, const Json::Value& rows)
{
    Json::Value functions(Json::arrayValue);
    for (const Json::Value& row : rows) {
        Json::Value function;
        function["FFunctionKey"] = Utf8(RowFunNo(row));
        CString strCount;
        // The count travels as a JSON string, such as "12", not as a number.
        strCount.Format(u"%d", RowUseTimes(row));
        function["FOperationCount"] = Utf8(strCount);
        functions.append(function);
    }
    Json::Value day;
    day["FOperationDay"] = Utf8(strDay);
    day["FFunctions"] = functions;

    Json::Value document;
    // Appending to a member that does not exist yet makes it an array, so the single day goes out
    // as a list of one.
    document["FOperationDays"].append(day);
    document["FProductID"] = Utf8(OnlineSetting(u"ProductId"));
    document["FProductVer"] = "4.0";
    document["FAdditionalInfo"] = Utf8(CUtils::GetMachineId());
    Json::FastWriter writer;
    return CString(platform::Utf8ToWide(writer.write(document)));
}

// What was sent, per function number: uses counted since the rows were read stay.
CString SubtractSentSql(const CString& strUseDate, const Json::Value& rows)
{
    // Rows with the same function number are merged, so each number gets one UPDATE: rows of 3 and
    // 4 uses give a single UseTimes-7.
    std::vector<std::pair<CString, int>> sent;
    for (const Json::Value& row : rows) {
        const CString strFunNo = RowFunNo(row);
        auto it = sent.begin();
        while (it != sent.end() && it->first != strFunNo)
            ++it;
        if (it == sent.end())
            sent.emplace_back(strFunNo, RowUseTimes(row));
        else
            it->second += RowUseTimes(row);
    }
    const CString strDate = SqlQuoted(strUseDate);
    CString strSql;
    for (const auto& [strFunNo, nTimes] : sent) {
        CString strLine;
        strLine.Format(u" UPDATE x_OperateInfo SET UseTimes=UseTimes-%d WHERE UseDate=%s AND FunNo=%s ;", nTimes,
                       strDate, SqlQuoted(strFunNo));
        strSql += strLine;
    }
    // Must follow the updates. A row read at 15 that has since grown to 17 is left at 2 and kept;
    // one still at 15 drops to 0 and is deleted here.
    strSql += u" DELETE FROM x_OperateInfo WHERE UseDate=" + strDate + u" AND UseTimes<=0 ;";
    return strSql;
}

} // namespace

// With nToday 7, 2024/05 becomes 202405 and then 20240507; 2024/05/12 already has eight digits
// once stripped and keeps its own day. The text is taken by value, so the caller still has the
// stored form that the SQL must match.
CString CMVMainDlg::OperateLogDayText(CString strUseDate, int nToday)
{
    strUseDate.Remove(u'/');
    strUseDate.Remove(u' ');
    strUseDate.Remove(u':');
    if (strUseDate.GetLength() == 6) {
        CString strDay;
        strDay.Format(u"%02d", nToday);
        strUseDate += strDay;
    }
    return strUseDate;
}

int CMVMainDlg::PostWedServiceData3()
{
    try {
        const int nToday = CTime::GetCurrentTime().GetDay();
        CStringArray arrDates;
        LoadOperateLogDates(arrDates);
        for (const CString& strUseDate : arrDates) {
            const Json::Value reply = CUtils::ParseJsonData(LoadOperateLogRows(strUseDate));
            if (reply.isNull())
                break;
            const Json::Value& rows = ReplyRows(reply);
            if (!PostUsageLog(m_strShopGuid, UsageDocument(OperateLogDayText(strUseDate, nToday), rows)))
                break;
            CString strReply;
            CString strError;
            ExecJsonText(host::SqlRequestText("exec_sql", GetSid(), SubtractSentSql(strUseDate, rows)), strReply,
                         strError);
        }
    } catch (...) {
        CSuperLog::WriteLog(u"PostWedServiceData3() 异常.", enLogError);
    }
    return 0;
}

void CMVMainDlg::AddUsedHour()
{
    try {
        const CTime now = CTime::GetCurrentTime();
        // Whole minutes are compared, so the mark stays at 6 minutes (exactly 0.1 hour) and moves
        // from the seventh on.
        const LONGLONG nMinutes = (now - m_tmUsedHourMark).GetTotalMinutes();
        if (nMinutes / 60.0 > 0.1)
            m_tmUsedHourMark = now;
    } catch (...) {
        CSuperLog::WriteLog(u"AddUsedHour() 异常.", enLogError);
    }
}

// Gives TRUE only when the reply contains #1#. No host, a failed request or an exception gives
// FALSE, which makes the caller stop before it subtracts anything.
BOOL PostUsageLog(CString strShopGuid, CString strDocument)
{
    try {
        // Shipped without an address: nothing leaves the machine.
        const CString strHost = OnlineSetting(u"UsageLogHost");
        if (strHost.IsEmpty())
            return FALSE;
        CString strBody;
        strBody.Format(u"guid=%s&text=%s", strShopGuid, strDocument);
        // The length passed below is that of the converted bytes, since one wide character may
        // take more than one byte in the ANSI code page.
        const std::string bytes = platform::ToBytes(strBody.str(), CP_ACP);
        CString strReply;
        CVantorWTS wts;
        if (!wts.PostRequestAndGetResponse(strHost, u"/log.do?", host::BytesInStorage(bytes),
                                           static_cast<int>(bytes.size()), strReply, 0, UsageLogPort()))
            return FALSE;
        return strReply.Find(u"#1#") >= 0;
    } catch (...) {
    }
    return FALSE;
}
