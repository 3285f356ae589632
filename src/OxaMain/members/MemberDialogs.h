// The member page's dialogs, each run modally to its end; the answer is the
// dialog's own result.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

class CWnd;

// "导入会员": customers made members.
INT_PTR RunMemberImport(CWnd* pParent);
// The member card over the page's id list ("~" between ids) at a 1-based position, in a mode (1 change).
INT_PTR RunMemberCard(CWnd* pParent, const CString& strMemberIds, int nPosition, int nMode);
// The points history and exchange of one member; the points as the page shows them.
INT_PTR RunPointsHistory(CWnd* pParent, const CString& strName, const CString& strCardNo, const CString& strPoints);
// The levels and the points rule ("积分规则").
INT_PTR RunMemberLevels(CWnd* pParent);
// Member care: -1 all members, 0 birthdays, 1 silent members.
INT_PTR RunMemberCare(CWnd* pParent, int nMode);
