// CSuppListDlg: the page "供应商欠款" (dialog 153), the shop's suppliers with
// what the shop owes each; the card and row actions above and in its grid.
#pragma once

#include "partners/PartnerListDlg.h"

class CSuppListDlg : public CPartnerListDlg {
  public:
    enum { IDD = 153 };
    explicit CSuppListDlg(CWnd* pParent = nullptr);

    // The payment bill for the partner of the row's "付款" button.
    void OpenPaymentEntry() { OpenBillEntry(); }
};
