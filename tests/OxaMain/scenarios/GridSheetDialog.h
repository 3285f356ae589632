#pragma once
// A product sheet for the grid scenario: a standard-look grid filled from the
// data service's products, a period field with its popup and two date
// controls, a unit field with its pick list, a colour button that marks the
// active row, and a splitter between the grid and a side panel. It counts what
// the grid and the popups tell it, so the scenario can check each handler ran
// as often as the person acted.
#include "framework/BaseDlg.h"
#include "framework/ColorPicker.h"
#include "framework/DateListDlg.h"
#include "framework/ListBoxDlg.h"
#include "framework/SplitterControl.h"

#include <map>
#include <vector>

namespace oxa::scenario {

class CGridSheetDlg : public CBaseDlg {
  public:
    enum {
        IDD = 19150,
        IDC_GRID = 1001,
        IDC_PERIOD = 1002,
        IDC_PERIOD_BUTTON = 1003,
        IDC_START = 1004,
        IDC_END = 1005,
        IDC_UNIT = 1006,
        IDC_UNIT_BUTTON = 1007,
        IDC_COLOR = 1008,
        IDC_PANEL = 1009,
        IDC_SPLITTER = 1010,
    };
    // The grid's columns (0 holds the row numbers).
    enum { kColNumber, kColName, kColCode, kColUnit, kColPrice, kColDetail, kColPick, kColCount };
    static constexpr int kSpareRows = 3; // empty rows below the products, for new entries

    struct Counts {
        int editChanges = 0;   // 0x508
        int cellClicks = 0;    // 0x50A
        int detailPresses = 0; // WM_COMMAND 0x3C
        int pickChanges = 0;   // WM_COMMAND 0x3B
        int sorts = 0;         // 0x523
        int colours = 0;       // the colour button's BN_CLICKED
        int splitterMoves = 0;
        int lastDelta = 0;
        std::map<int, int> choicesWritten; // message 1500 by the anchor's id
    };

    explicit CGridSheetDlg(CWnd* pParent = nullptr);

    HWND Grid() const { return m_hGrid; }
    const Counts& Heard() const { return m_counts; }
    // The units as the service answered them, the unit list's rows.
    const std::vector<CListBoxDlg::Record>& Units() const { return m_units; }

    CDateListDlg m_periodPopup;
    CListBoxDlg m_unitPopup;
    CColorPicker m_colorPicker;
    CSplitterControl m_splitter;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {} // Enter belongs to the fields and the grid
    afx_msg LRESULT OnGridEditChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridSorted(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChoiceWritten(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDetailPressed();
    afx_msg void OnPickChanged();
    afx_msg void OnPeriodButton();
    afx_msg void OnUnitButton();
    afx_msg void OnColorChosen();
    afx_msg void OnSplitterMoved(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

  private:
    void SetUpGrid();
    void FillGrid();
    void LoadUnits();
    void LayOutColumns();

    HWND m_hGrid = nullptr;
    Counts m_counts;
    std::vector<CListBoxDlg::Record> m_units;
};

} // namespace oxa::scenario
