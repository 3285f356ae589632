// The ledger of one partner behind a line of the receivables or payables report
// (CRecItemListDlg, dialog 150; CPayItemListDlg, dialog 149): the report page
// hands it the period, its partners in row order and the position, then asks
// the host to show it. The page lists the partner's opening balance, its bills
// with the balance after each and the totals; it steps through the report's
// partners, reloads for the period in its pickers, exports and prints the grid.
// The report frame (framework/ReportFrame.h) holds the title, the period with
// its pickers and corrections, 统计, the output buttons, the drawn scroll bar,
// the keys and the painting; the ledger lays them out itself. One class over files:
//   PartnerLedgerDlg.cpp        the window: set-up, the grid, the layout, the rights, keys, messages
//   PartnerLedgerDlgLoad.cpp    loading a ledger, 统计, the partner buttons, the period
//   PartnerLedgerDlgOutput.cpp  the export, printing and preview
//   PartnerLedgerTwins.cpp      what differs between the two pages, their templates
// The rules without a window are in PartnerLedgerRules.h.
#pragma once

#include "client/PrintVariableMap.h"
#include "framework/ReportFrame.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinButton.h>

#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/afxwin.h>

#include <json/value.h>

class CMVGetJsonData;

// The control ids of one of the twins (the title 1587, 统计 1530, 导出 1909, 预览 1192 and the drawn
// bar 2189 to 2191 are the same on both).
struct PartnerLedgerIds {
    int grid = 0;
    int periodEdit = 0;
    int periodDrop = 0;
    int startDate = 0;
    int toLabel = 0;
    int endDate = 0;
    int previous = 0;
    int next = 0;
    int back = 0;
    int print = 0;
    int nameCaption = 0; // "客户名称：" / "供应商", hidden
    int name = 0;        // the partner's name, hidden
};

// What differs between the receivables ledger and the payables ledger.
struct PartnerLedgerVariation {
    PartnerLedgerIds ids;
    const char16_t* firstTitle;     // the title before the first load
    const char16_t* titleFormat;    // the title after a load, "%s" the partner's name
    const char16_t* nameCaption;
    const char16_t* increaseHeader; // the headers of columns 4, 5 and 6
    const char16_t* decreaseHeader;
    const char16_t* balanceHeader;
    const char16_t* decreaseField;  // "rece_amt" / "paya_amt"
    BOOL (CMVGetJsonData::*detail)(int, CString, CString, Json::Value&);
    const char16_t* previousText;
    const char16_t* nextText;
    int partnerButtonWidth;
    const char16_t* right;          // gates 打印, 预览 and 导出
    const char16_t* exportTitle;    // "%s" the partner's name
    const char16_t* noteType;       // the print's note type, template and window title
    const char16_t* templateFile;
    const char16_t* printTitle;
};

class CPartnerLedgerDlg : public CDialog {
  public:
    CPartnerLedgerDlg(UINT nIDTemplate, CWnd* pParent);
    ~CPartnerLedgerDlg() override;

    // Enables both partner buttons when the list holds more than one partner, else disables both.
    void UpdateNavigationButtons();
    // One partner's ledger for a period: dates as "%d-%02d-%02d", the name (the second one is read),
    // the balance text to start from and the partner id as decimal text.
    void LoadLedger(CString strFrom, CString strTo, CString strName, CString strName2, CString strBalance,
                    CString strId);

    // ---- handed over by the report page ----
    CString m_strPeriod = u"本月";   // the period edit's text
    CArray<int, int> m_partnerIds;   // the report's partners, in row order
    int m_nPosition = 0;             // index of the shown partner in m_partnerIds

    // ---- the controls both twins share ----
    static constexpr int IDC_TITLE = 1587;
    static constexpr int IDC_QUERY = 1530;
    static constexpr int IDC_EXPORT = 1909;
    static constexpr int IDC_PREVIEW = 1192;
    static constexpr int IDC_BAR_UP = 2189;
    static constexpr int IDC_BAR_MID = 2190;
    static constexpr int IDC_BAR_DOWN = 2191;
    // To the host: lParam 0 shows the report page again.
    static constexpr UINT WM_SWITCH_PAGE = 1134;

    // The variation of dialog 150 or 149.
    static const PartnerLedgerVariation& VariationOf(UINT nIDTemplate);
    const PartnerLedgerVariation& Variation() const { return m_variation; }
    HWND Grid() const;

    // ---- the operations (PartnerLedgerDlgLoad.cpp) ----
    // 统计: the shown partner again, for the period in the pickers.
    void RefreshLedger();
    // 上一 and 下一: the neighbouring partner of the report's list, read with "rec.r"; a failed or empty
    // reply changes nothing.
    void ShowPreviousPartner();
    void ShowNextPartner();
    // ---- the window (PartnerLedgerDlg.cpp) ----
    // The controls shown: all of the page, 打印, 预览 and 导出 only with the page's right.
    void ApplyRights();
    // The controls placed for the page's size, the grid sized to the rows that fit and the last load's.
    void LayOut();
    // ---- output (PartnerLedgerDlgOutput.cpp) ----
    // nAction 2 prints, 4 previews the rows the last load wrote.
    void PrintReport(int nAction);
    // The print variables of the grid; nRows 1 and one per bill, 0 without a loaded ledger. FALSE only
    // when the shop's record cannot be read.
    BOOL BuildPrintData(CString strName, CString strFrom, CString strTo, PrintVariableMap& vars, int& nRows);
    // What the print hands the designer; false when nothing is printed.
    bool PreparePrint(int nAction, ReportPrintJob& job);
    void ExportLedger();
    // 返回: the host shows the report page.
    void ReturnToReport();

    // ---- state ----
    const PartnerLedgerVariation& m_variation;
    CReportFrame m_frame;            // the dates, the period and the shared controls
    CString m_strPartnerId;          // the shown partner, as decimal text
    CString m_strPartnerName;
    CString m_strBalance = u"0.0";   // the closing balance of the last load
    CString m_strLoadedFrom;         // the period of the last load that answered
    CString m_strLoadedTo;
    long m_nUsedRows = 0;            // rows the last load wrote: the bills, the opening row and the totals

    CSkinButton m_btnPrevious;
    CSkinButton m_btnNext;
    CSkinButton m_btnBack;
    CMyStatic m_lblNameCaption;
    CMyStatic m_lblName;

    BOOL PreTranslateMessage(MSG* pMsg) override;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnGridDoubleClick(WPARAM wParam, LPARAM lParam); // 1281
    afx_msg LRESULT OnGridClick(WPARAM wParam, LPARAM lParam);       // 1290
    afx_msg LRESULT OnListChoice(WPARAM wParam, LPARAM lParam);      // 1500
    DECLARE_MESSAGE_MAP()

  private:
    void SetUpGrid();
    // The grid grows to nRows (new rows numbered) or, from a layout, takes exactly nRows.
    void SizeGrid(long nRows, bool bMayShrink);
    void FillLedger(const Json::Value& reply);
    void WriteTotals(const CString& strIncrease, const CString& strDecrease, const CString& strClosing);
    void SetPartnerButtons(bool bPrevious, bool bNext);
    void StepPartner(int nStep);
    void ReadPeriod();
    void WritePeriod();
};

class CRecItemListDlg final : public CPartnerLedgerDlg {
  public:
    enum { IDD = 150 };
    explicit CRecItemListDlg(CWnd* pParent = nullptr);
};

class CPayItemListDlg final : public CPartnerLedgerDlg {
  public:
    enum { IDD = 149 };
    explicit CPayItemListDlg(CWnd* pParent = nullptr);
};
