// CDlgVIPMember: the member page "会员管理" (dialog 361, a page of the main
// window's tab area): the members with their contact, level and points, the
// search by name or mobile, edit, delete, exchange and export, the import of
// customers, and the side panel of birthdays this week and silent members.
// One class over files: the window, its grid, layout and painting
// (DlgVIPMember.cpp); the member list and the side panel's lists
// (DlgVIPMemberLoad.cpp); the grid's events, the row operations, the export
// and the other member dialogs (DlgVIPMemberRows.cpp). Rules: VipMemberRules.h.
#pragma once

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinEdit.h>
#include <Widgetry/VantorWTS.h>

#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/afxwin.h>

class CSkinImage;

class CDlgVIPMember : public CDialog {
  public:
    enum { IDD = 361 };
    static constexpr int IDC_TITLE = 2623;
    static constexpr int IDC_IMPORT = 1194;
    static constexpr int IDC_SMS = 1197;
    static constexpr int IDC_EXPORT = 1909;
    static constexpr int IDC_POINTS_RULE = 1198; // "积分规则", the fourth toolbar button
    static constexpr int IDC_SEARCH_LABEL = 2624;
    static constexpr int IDC_SEARCH = 1394;
    static constexpr int IDC_FIND = 1003;
    static constexpr int IDC_GRID = 2509;
    static constexpr int IDC_IMPORT_PICTURE = 1199;
    static constexpr int IDC_BIRTHDAY_LINK = 1196;
    static constexpr int IDC_SILENT_LINK = 1200;
    static constexpr int IDC_MOBILE_LABEL = 2625; // hidden at start, never shown
    static constexpr int IDC_MOBILE = 1293;       // hidden at start, never shown

    // Grid columns (0 the row header).
    enum {
        COL_ROW,
        COL_CHOICE,
        COL_NAME,
        COL_CODE,
        COL_LINKMAN,
        COL_MOBILE,
        COL_LEVEL,
        COL_POINTS,
        COL_VISIT,
        COL_EDIT,
        COL_DELETE,
        COL_EXCHANGE,
        COL_ID,
    };
    static constexpr int kColumns = 12;
    static constexpr int kStartRows = 13;
    static constexpr int kRowHeight = 25;
    static constexpr int kHeaderHeight = 26;
    static constexpr int kBandTop = 45;
    static constexpr int kGridTop = 88;
    static constexpr COLORREF kBaseBack = RGB(240, 240, 240);
    static constexpr COLORREF kBaseText = RGB(0, 0, 0);
    static constexpr COLORREF kHighlightBack = RGB(230, 239, 248);

    explicit CDlgVIPMember(CWnd* pParent = nullptr);
    ~CDlgVIPMember() override;
    // Enter and Escape are swallowed.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- the window (DlgVIPMember.cpp) ----
    void LayoutControls();
    void DrawCarePanel(CDC& dc);
    // The grid while there are members, else the picture that opens the import.
    void ShowGridOrPicture();

    // ---- the lists (DlgVIPMemberLoad.cpp) ----
    void LoadMembers();
    void ShowMembers(const CStringArray& records);
    void LoadCareLists();

    // ---- rows and hand-offs (DlgVIPMemberRows.cpp) ----
    void EditMember(long nRow);
    void DeleteMember(long nRow);
    void OpenPointsHistory(long nRow);
    void OnExportMembers();
    void OnSearch();
    void OnImport();
    void OnSendSms();
    void OnBirthdayLink();
    void OnSilentLink();
    void OnPointsRule();
    void HighlightRow(long nRow);

    // For the tests, the scenario and the bench.
    HWND Grid() const { return m_hGrid; }
    int RowCount() const { return m_nRowCount; }
    int RowCapacity() const { return m_nRowCapacity; }
    long HighlightedRow() const { return m_nHighlightRow; }
    const CString& MemberIds() const { return m_strMemberIds; }
    const CString& SearchText() const { return m_strSearch; }
    const CStringArray& BirthdayLines() const { return m_arrBirthdays; }
    const CStringArray& SilentLines() const { return m_arrSilent; }
    CRect PanelRect() const;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg LRESULT OnGridClick(WPARAM wParam, LPARAM lParam);    // SSM_CLICK
    afx_msg LRESULT OnGridDblClick(WPARAM wParam, LPARAM lParam); // SSM_DBLCLK
    DECLARE_MESSAGE_MAP()

    // The other member dialogs, modal; the tests put stand-ins here.
    virtual INT_PTR RunImport();
    virtual INT_PTR RunCard(const CString& strMemberIds, int nPosition);
    virtual INT_PTR RunHistory(const CString& strName, const CString& strCardNo, const CString& strPoints);
    virtual INT_PTR RunCare(int nMode);
    virtual INT_PTR RunLevels();

  private:
    void InitMemberGrid();
    void SetGridRows(long nRows);
    void OnGridButton();
    void TakeSearchText();
    void DrawPanelHalf(CDC& dc, const CRect& half, const char16_t* pszTitle, HBITMAP hIcon,
                       const CStringArray& lines);
    void InvalidatePanel();
    CString CellText(long nCol, long nRow) const;

    HWND m_hGrid = nullptr;
    CString m_strSearch;
    CString m_strMemberIds;
    int m_nRowCount = 0;
    int m_nRowCapacity = kStartRows;
    long m_nHighlightRow = 0;
    CStringArray m_arrBirthdays;
    CStringArray m_arrSilent;
    // The geometry the layout computed.
    int m_nBandTop = kBandTop;
    int m_nGridTop = kGridTop;
    int m_nPanelLeft = 0;
    int m_nGridWidth = 0;
    int m_nSplitTop = 0;
    HBITMAP m_hBirthdayIcon = nullptr;
    HBITMAP m_hCareIcon = nullptr;
    CSkinImage* m_pBand = nullptr;
    CVantorWTS m_wts;
    CString m_strWorkPath;

    CSkinBtn m_btnTitle;
    CSkinBtn m_btnImport, m_btnSms, m_btnExport, m_btnPointsRule;
    CSkinBtn m_btnFind;
    CSkinBtn m_btnImportPicture;
    CSkinBtn m_btnBirthdayLink, m_btnSilentLink;
    CMyStatic m_lblSearch;
    CSkinEdit m_editSearch;
};
