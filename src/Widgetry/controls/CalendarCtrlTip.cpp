// CCalendarCtrl: the hover tooltip, made by the first message that passes the
// pre-translation; one tool (id 1) over the whole client area whose text
// follows the hot day or the header column.
#include <Widgetry/CalendarCtrl.h>

namespace {

constexpr UINT_PTR kToolId = 1;
constexpr int kMaxTipWidth = 400;

} // namespace

BOOL CCalendarCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (m_tip.GetSafeHwnd() == nullptr) {
        m_tip.Create(this, 0);
        m_tip.Activate(FALSE);
        m_tip.SetMaxTipWidth(kMaxTipWidth);
    } else {
        m_tip.RelayEvent(pMsg);
    }
    return CStatic::PreTranslateMessage(pMsg);
}

void CCalendarCtrl::AddDayTool(const CString& strText, const CRect& client)
{
    if (m_tip.GetSafeHwnd() != nullptr && m_tip.GetToolCount() == 0)
        m_tip.AddTool(this, strText, &client, kToolId);
}

void CCalendarCtrl::UpdateTip(const CString& strText)
{
    if (m_tip.GetSafeHwnd() == nullptr)
        return;
    m_tip.UpdateTipText(strText, this, kToolId);
    m_tip.Activate(TRUE);
}
