// CCustListDlg: the page "客户欠款" (dialog 152), the shop's customers with
// what each owes; the card and row actions above and in its grid.
#pragma once

#include "partners/PartnerListDlg.h"

class CCustListDlg : public CPartnerListDlg {
  public:
    enum { IDD = 152 };
    explicit CCustListDlg(CWnd* pParent = nullptr);

    // The receipt bill for the partner of the row's "收款" button.
    void OpenReceiptEntry() { OpenBillEntry(); }

  protected:
    DECLARE_MESSAGE_MAP()
};
