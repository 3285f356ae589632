// CBillEditDlg: the bill number the data service proposes for the bill's kind
// and month, and the date rule that keeps it while the month stays.
#include "billentry/BillEditDlg.h"

#include "client/MVGetJsonData.h"
#include "host/MainHost.h"

void CBillEditDlg::ShowBillCode()
{
    m_stCode.SetWindowText(m_strBillCode);
    // The screen paints the number itself.
    if (MainDlg() != nullptr)
        MainDlg()->PostRedrawControl(this, &m_stCode);
}

void CBillEditDlg::RequestBillCode(CTime tmDate)
{
    if (!IsSaleMode() && !IsPurchaseMode())
        return;
    const CString strKind = IsSaleMode() ? u"XSD" : u"JHD";
    CMVGetJsonData data;
    CString strCode;
    // A failed request keeps the number shown; the request layer has told the operator.
    if (!data.PrepareBillCode(strKind, m_sysBll.CTime2CString(tmDate), strCode))
        return;
    m_strBillCode = strCode;
    ShowBillCode();
}

void CBillEditDlg::OnDateChange(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    UpdateData(TRUE);
    if (m_tmBillDate.GetTime() < 0) {
        m_tmBillDate = CTime::GetCurrentTime();
        if (m_tmBillDate.GetYear() < 2000) {
            m_tmBillDate = CTime(2000, 1, 1, 0, 0, 0);
            m_dtDate.SetTime(m_tmBillDate);
        }
    }
    CTime tmPicked;
    if (m_dtDate.GetTime(tmPicked) != GDT_VALID)
        tmPicked = m_tmBillDate;
    // The picker offers years the bill numbers do not hold.
    if (tmPicked.GetYear() < 2000 || tmPicked.GetTime() < 0) {
        tmPicked = CTime(2000, 1, 1, 0, 0, 0);
        m_dtDate.SetTime(tmPicked);
    } else if (tmPicked.GetYear() > 2100) {
        tmPicked = CTime(2099, 12, 31, 0, 0, 0);
        m_dtDate.SetTime(tmPicked);
    }
    m_tmBillDate = tmPicked;
    const CString strText = tmPicked.Format(u"%Y-%m-%d");
    if (pResult != nullptr)
        *pResult = 0;
    if (strText.Left(7) == m_strBillDate.Left(7))
        return;
    m_strBillDate = strText;
    if (strText.Left(7) == m_strLoadedBillDate.Left(7)) {
        m_strBillCode = m_strLoadedBillCode;
        ShowBillCode();
    } else {
        RequestBillCode(tmPicked);
    }
    m_bHeaderChanged = 1;
}
