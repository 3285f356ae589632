// CProfitListDlg: the profit report page "利润统计报告" (dialog 232). Until the
// report itself is built only its start-up probe is here: the window and its
// chart (1445) come up, and the main window learns whether they did.
#pragma once

#include <platform/afxwin.h>
#include <platform/kits/MSChart.h>

class CProfitListDlg : public CDialog {
  public:
    enum { IDD = 232 };
    static constexpr int IDC_CHART = 1445;

    explicit CProfitListDlg(CWnd* pParent = nullptr);
    ~CProfitListDlg() override;

    // Set before DoModal: the window closes itself as soon as it came up.
    int m_probeOnly = 0;
    // 1 once the window and its chart exist (read after DoModal).
    int m_initialised = 0;

    BOOL OnInitDialog() override;

    // The chart the template places at 1445; attached once the window exists.
    CMSChart& Chart() { return m_chart; }

  private:
    // FALSE when the chart control is missing.
    BOOL AttachChart();

    CMSChart m_chart;
};
