// The popups page of the gallery: the pick list, the date-period list and the
// year and month list, each dropped under the control it serves.
#pragma once

#include "framework/DateListDlg.h"
#include "framework/ListBoxDlg.h"
#include "framework/MonthSelDlg.h"

#include <platform/afxwin.h>

#include <QString>

#include <memory>
#include <vector>

namespace gallery {

class CPopupsPage : public CDialog {
  public:
    enum { IDD = 30900, IDC_GROUP = 30901, IDC_PERIOD = 30902, IDC_MONTH = 30903 };

    explicit CPopupsPage(CWnd* pParent = nullptr);
    ~CPopupsPage() override;

    BOOL OnInitDialog() override;
    // Drops one popup under its control: 0 the pick list, 1 the periods, 2 the months.
    HWND Drop(int which);

  protected:
    afx_msg void OnGroupFocus();
    afx_msg void OnPeriodFocus();
    afx_msg void OnMonth();
    DECLARE_MESSAGE_MAP()

    CListBoxDlg m_groups;
    CDateListDlg m_periods;
    CMonthSelDlg m_months;
    std::vector<std::unique_ptr<CTypeInfo>> m_monthItems;
};

// Shows the page until it is closed.
void ShowPopupsPage();
// Writes popups.png into dir: the page with its three popups laid over it.
bool ShootPopupsPage(const QString& dir);

} // namespace gallery
