// The points history's rules over plain values: the shortened name of the info
// line, the grid rows of a "member.score.q" reply, the exchange's local checks,
// the id lookup statement and the points of the member's own row. No window here.
#pragma once

#include <platform/CString.h>

#include <json/value.h>

#include <vector>

namespace pointshistory {

inline constexpr int kNameShown = 15;    // characters of the name the info line shows whole
inline constexpr int kPointsDigits = 10; // the points edit's integer digits
inline constexpr int kStartRows = 5;     // the grid's row capacity at the start

// A movement's kind as the service stores it.
enum Kind : int { kEarned = 0, kSpent = 1, kAdjusted = 2 };

// The name whole up to kNameShown characters, else its first kNameShown followed by "...".
CString ShortName(const CString& strName);
// "<shortened name>~<points>", the info line as the dialog keeps it.
CString InfoLine(const CString& strName, const CString& strPoints);

// One grid row of the history.
struct HistoryRow {
    CString strAmount; // 消费额: "%0.2f" of a purchase, else empty
    CString strPoints; // 积分: "%d"
    CString strKind;   // 类型: 加, 减, 赠送/扣除 or empty
    CString strTime;   // 时间
    CString strRemark; // 备注
};
// The reply's rows by position (amount, points, kind, remark, time) in the
// reply's order; a purchase whose amount shows as 0.00 is left out.
std::vector<HistoryRow> HistoryRows(const Json::Value& reply);

// A number box's text as an integer: empty reads 0, digits beyond the int range saturate.
int ReadCount(const CString& strText);

// Why an exchange of nRequired points is refused before anything is sent, or
// empty: too few points first, then a zero exchange.
CString ExchangeRefusal(int nCurrent, int nRequired);

// The statement that finds the live member of the live customer of that name;
// the name is one SQL literal whatever it holds.
CString MemberIdSql(const CString& strName);
// The first value of the first row of the lookup's reply; 0 when there is none.
int MemberIdOf(const Json::Value& reply);

// The current points of the row whose id is nMemberId in a "member.q" reply of
// "id,cur_score"; false when no row is the member's.
bool PointsOfMember(const Json::Value& reply, int nMemberId, CString& strPoints);

} // namespace pointshistory
