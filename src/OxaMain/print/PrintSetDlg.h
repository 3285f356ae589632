// CPrintSetDlg: the print options of a note type ("打印设置-其他设置"): copies,
// rows per page, print origin, active text colour and four checks. The designer
// fills the members, runs it modally and takes them back on IDOK.
#pragma once

#include "framework/ColorPicker.h"

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/SkinButton.h>

#include <platform/afxwin.h>

class CPrintSetDlg : public CDialog {
  public:
    enum { IDD = 199 };
    static constexpr int IDC_COPIES = 1537, IDC_ROWS = 1534, IDC_ENTRIES = 1531, IDC_ORIGIN_X = 1705,
                         IDC_ORIGIN_Y = 1700, IDC_COLOUR = 1711;
    static constexpr int IDC_COPIES_LABEL = 1536, IDC_ROWS_LABEL = 1532, IDC_ENTRIES_LABEL = 1533,
                         IDC_ORIGIN_X_LABEL = 1703, IDC_ORIGIN_Y_LABEL = 1704, IDC_COLOUR_LABEL = 1706, IDC_MM_X = 1707,
                         IDC_MM_Y = 1708;
    static constexpr int IDC_SKIP_BLANK = 1687, IDC_FIXED_TEXT = 1689, IDC_MARGIN_WARNING = 1688, IDC_TABLE = 1690,
                         IDC_PAGE_GROUP = 1712, IDC_OPTION_GROUP = 1713;
    // The longest texts the edits take: 9999 copies, 999 rows, 999 mm.
    static constexpr int kCopiesChars = 4, kRowsChars = 3, kOriginChars = 3;

    explicit CPrintSetDlg(CWnd* pParent = nullptr);
    ~CPrintSetDlg() override;

    CString m_strCopies;
    CString m_strRowsPerPage;
    CString m_strEntryCount;
    CString m_strOriginX = u"0";
    CString m_strOriginY = u"0";
    int m_skipBlankRows = 0;
    int m_printFixedText = 1;
    int m_marginWarning = 1;
    int m_printTable = 1;
    COLORREF m_textColor = 0;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

  private:
    int* OptionOf(int checkId);
    void LayoutControls();

    CEdit m_edtCopies, m_edtRows, m_edtEntries, m_edtOriginX, m_edtOriginY;
    CColorPicker m_btnColour;
    CGrapChexBox m_chkSkipBlank, m_chkFixedText, m_chkMarginWarning, m_chkTable;
    CSkinButton m_btnSave, m_btnCancel;
};
