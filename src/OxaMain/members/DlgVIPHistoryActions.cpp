// CDlgVIPHistory: the history's load, the exchange, the points read again and
// the member's id looked up by its name.
#include "members/DlgVIPHistory.h"

#include "client/MVGetJsonData.h"
#include "framework/TextRoadReply.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "members/PointsHistoryRules.h"
#include "members/VipCardRequests.h"


#include <platform/CodePage.h>
#include <platform/kits/Grid.h>

#include <algorithm>

namespace rules = pointshistory;

namespace {

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// The service's reply on the main window's text road; null when it refused or is unreadable.
Json::Value Accepted(const char* cmd, const Json::Value& fields)
{
    if (g_pMainDlg == nullptr)
        return Json::Value();
    return textroad::AcceptedReply(*g_pMainDlg, cmd, fields);
}

} // namespace

bool CDlgVIPHistory::LookupMemberId(const CString& strName, int& nId)
{
    nId = 0;
    Json::Value reply;
    if (!CMVGetJsonData().SelectSql(rules::MemberIdSql(strName), reply))
        return false;
    nId = rules::MemberIdOf(reply);
    return true;
}

int CDlgVIPHistory::MemberId()
{
    if (m_nMemberId <= 0) {
        int nId = 0;
        if (LookupMemberId(m_strName, nId))
            m_nMemberId = nId;
    }
    return m_nMemberId;
}

void CDlgVIPHistory::LoadHistory()
{
    const HWND hGrid = Grid();
    // No member by that name: nothing is asked about id 0.
    const int nId = MemberId();
    if (hGrid == nullptr || nId <= 0)
        return;
    Json::Value fields;
    fields["id"] = nId;
    const Json::Value reply = Accepted("member.score.q", fields);
    if (reply.isNull())
        return;
    const std::vector<rules::HistoryRow> rows = rules::HistoryRows(reply);
    // The rows of an earlier load go: the new answer may be shorter.
    SSClearDataRange(hGrid, 1, 1, COL_LAST, SSGetMaxRows(hGrid));
    long nRow = 1;
    for (const rules::HistoryRow& row : rows) {
        if (nRow > m_nRowCapacity)
            m_nRowCapacity = nRow;
        if (nRow > SSGetMaxRows(hGrid))
            SSSetMaxRows(hGrid, nRow);
        SSSetData(hGrid, COL_AMOUNT, nRow, row.strAmount);
        SSSetData(hGrid, COL_POINTS, nRow, row.strPoints);
        SSSetData(hGrid, COL_KIND, nRow, row.strKind);
        SSSetData(hGrid, COL_TIME, nRow, row.strTime);
        SSSetData(hGrid, COL_REMARK, nRow, row.strRemark);
        ++nRow;
    }
}

void CDlgVIPHistory::ShowCheckMessage(const CString& strText)
{
    vipcard::Tell(this, strText);
}

void CDlgVIPHistory::OnExchange()
{
    CString strRequired;
    CString strRemark;
    m_editPoints.GetWindowText(strRequired);
    m_editRemark.GetWindowText(strRemark);
    if (strRequired.IsEmpty())
        strRequired = u"0";
    const int nRequired = rules::ReadCount(strRequired);
    // The points may have moved since the page handed them in (a sale on another tab):
    // the check is made on the store's figure, which the info line then shows.
    if (ReadStoredPoints())
        Invalidate(FALSE);
    const CString strRefusal = rules::ExchangeRefusal(rules::ReadCount(m_strPoints), nRequired);
    if (!strRefusal.IsEmpty()) {
        ShowCheckMessage(strRefusal);
        return;
    }
    const int nId = MemberId();
    if (nId <= 0) {
        ShowCheckMessage(u"该会员不存在");
        return;
    }
    Json::Value fields;
    fields["id"] = nId;
    fields["score"] = nRequired;
    fields["remark"] = Utf8(strRemark);
    if (!Accepted("member.score.exchange", fields).isNull()) {
        ShowToast(u"兑换成功");
        RefreshMemberPoints(1);
    } else {
        ShowToast(u"兑换失败，请重试");
    }
    LoadHistory();
}

void CDlgVIPHistory::RefreshMemberPoints(int bReread)
{
    m_editPoints.SetWindowText(u"");
    m_editRemark.SetWindowText(u"");
    if (bReread != 1)
        return;
    if (ReadStoredPoints())
        Invalidate(FALSE);
}

bool CDlgVIPHistory::ReadStoredPoints()
{
    if (MemberId() <= 0)
        return false;
    Json::Value fields;
    fields["strcmp"] = Utf8(m_strName);
    fields["flds"] = "id,cur_score";
    const Json::Value reply = Accepted("member.q", fields);
    if (reply.isNull())
        return false;
    // The name also matches other members (a longer name, a mobile): only the member's own row counts.
    CString strPoints;
    if (!rules::PointsOfMember(reply, MemberId(), strPoints))
        return false;
    m_strPoints = strPoints;
    m_strInfo = rules::InfoLine(m_strName, m_strPoints);
    return true;
}
