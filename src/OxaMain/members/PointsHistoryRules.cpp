/*
 * Prepares a member's points history for display and checks an exchange before it is made. Reply
 * rows become display rows, a member's id is looked up through a query by company name, and that
 * id then finds the current points in another reply. ReadCount is the shared integer reader, which
 * the level rules use too.
 */
#include "members/PointsHistoryRules.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"

#include <climits>

namespace pointshistory {

CString ShortName(const CString& strName)
{
    if (strName.GetLength() <= kNameShown)
        return strName;
    return strName.Left(kNameShown) + u"...";
}

CString InfoLine(const CString& strName, const CString& strPoints)
{
    return ShortName(strName) + u"~" + strPoints;
}

std::vector<HistoryRow> HistoryRows(const Json::Value& reply)
{
    std::vector<HistoryRow> rows;
    for (const Json::Value& cells : ReplyRows(reply)) {
        HistoryRow row;
        switch (JsonInt(RowCell(cells, 2))) {
        case kEarned:
            // The test is made on the formatted text, so 0.004 and -0.004 are both left out. The
            // continue skips the whole row, not just the switch.
            row.strAmount.Format(u"%0.2f", JsonReal(RowCell(cells, 0)));
            // A purchase that earned nothing worth showing.
            if (row.strAmount == u"0.00" || row.strAmount == u"-0.00")
                continue;
            row.strKind = u"加";
            row.strRemark = JsonText(RowCell(cells, 3));
            break;
        case kSpent:
            row.strKind = u"减";
            row.strRemark = JsonText(RowCell(cells, 3));
            break;
        case kAdjusted:
            row.strKind = u"赠送/扣除";
            row.strRemark = u"积分调整";
            break;
        // An unknown kind is still listed, with its points and time but no kind or remark.
        default:
            break;
        }
        row.strPoints.Format(u"%d", JsonInt(RowCell(cells, 1)));
        row.strTime = JsonText(RowCell(cells, 4));
        rows.push_back(row);
    }
    return rows;
}

// Reads blanks, one sign and the digits up to the first other character: " -7x" gives -7, and text
// without digits gives 0.
int ReadCount(const CString& strText)
{
    long long value = 0;
    bool negative = false;
    int i = 0;
    const int n = strText.GetLength();
    while (i < n && (strText[i] == u' ' || strText[i] == u'\t'))
        ++i;
    if (i < n && (strText[i] == u'-' || strText[i] == u'+'))
        negative = strText[i++] == u'-';
    for (; i < n && strText[i] >= u'0' && strText[i] <= u'9'; ++i) {
        value = value * 10 + (strText[i] - u'0');
        // Tested after each digit, so value never grows enough to overflow long long, however long
        // the text is.
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

CString ExchangeRefusal(int nCurrent, int nRequired)
{
    if (nCurrent < nRequired)
        return u"该会员的积分不够本次兑换";
    if (nRequired == 0)
        return u"兑换积分不可为0";
    return CString();
}

CString MemberIdSql(const CString& strName)
{
    return u"SELECT id FROM members WHERE is_del = 0 AND company_id IN (SELECT id FROM companies WHERE name = " +
           SqlQuoted(strName) + u" AND is_del = 0)";
}

int MemberIdOf(const Json::Value& reply)
{
    const Json::Value& rows = ReplyRows(reply);
    // An empty result is answered first, since rows[0u] needs a row to exist.
    if (rows.empty())
        return 0;
    return JsonInt(RowCell(rows[0u], 0));
}

bool PointsOfMember(const Json::Value& reply, int nMemberId, CString& strPoints)
{
    const ReplyColumns column(reply);
    // Columns are found by name where the reply names them, otherwise by position: id first, score
    // second.
    const int nId = column(u"id") >= 0 ? column(u"id") : 0;
    const int nScore = column(u"cur_score") >= 0 ? column(u"cur_score") : 1;
    for (const Json::Value& row : ReplyRows(reply)) {
        // An id of 0 or less matches no row, so a row whose id reads as 0 is not taken for the
        // member. strPoints then stays unchanged.
        if (nMemberId <= 0 || JsonInt(RowCell(row, nId)) != nMemberId)
            continue;
        strPoints.Format(u"%d", JsonInt(RowCell(row, nScore)));
        return true;
    }
    return false;
}

} // namespace pointshistory
