// CMainPanel: the home page of the main window (dialog 256), shown while the
// home tab is selected. It holds the tile row of the basic-data functions along
// its bottom, the chart of the daily bills on the left and the report centre on
// the right; what their rights allow is read once, when it is created.
#pragma once

#include "framework/BaseDlg.h"
#include "shell/BaseDataWnd.h"
#include "shell/HomeListWnd.h"
#include "shell/HomeReportWnd.h"

#include <Widgetry/SkinButton.h>

class CMainPanel : public CBaseDlg {
  public:
    enum { IDD = 256 };
    static constexpr int IDC_BUTTON_1 = 1985; // the template's four buttons stay hidden
    static constexpr int IDC_BUTTON_2 = 1986;
    static constexpr int IDC_BUTTON_3 = 1987;
    static constexpr int IDC_BUTTON_4 = 2679;
    static constexpr UINT IDC_HOME_LIST = 19023;
    static constexpr UINT IDC_REPORTS = 19025;
    static constexpr UINT IDC_BASE_DATA = 19523;
    static constexpr int kStripHeight = 105;
    static constexpr int kReportWidth = 170;

    CMainPanel();
    ~CMainPanel() override;

    using CBaseDlg::Create;
    // Creates the panel as a child of the main window.
    BOOL Create(CWnd* pParent) { return CBaseDlg::Create(IDD, pParent); }
    // The report centre reads its stock-warning count again (the argument is not used).
    void Refresh(int nReason);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CBaseDataWnd& BaseData() { return m_wndBaseData; }
    CHomeListWnd& HomeList() { return m_wndHomeList; }
    CHomeReportWnd& Reports() { return m_wndReports; }

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // A child page: neither Enter nor Esc ends it.
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnTileClicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReportChosen(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    void AddBaseDataTiles();
    void AddReports();
    void Layout();
    static LRESULT OpenChosenTitle(WPARAM wParam);

    CBaseDataWnd m_wndBaseData;
    CHomeListWnd m_wndHomeList;
    CHomeReportWnd m_wndReports;
    CSkinButton m_btn1;
    CSkinButton m_btn2;
    CSkinButton m_btn3;
    CSkinButton m_btn4;
};
