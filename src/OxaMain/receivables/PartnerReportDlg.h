// CPartnerReportDlg: the receivables report 应收欠款报告 (CRecListDlg, dialog
// 142) and the payables report 应付欠款报告 (CPayListDlg, dialog 145), one design
// over the twins' differences (partnerreport::Kind). For a period, each
// partner's balance at the start, what was added and what was received or paid,
// and the balance at the end; a line opens the partner's ledger in the host
// page. The report frame (framework/ReportFrame.h) gives the title, the period,
// 统计, the output buttons, the grid's rows, the drawn bar, the keys and the
// print flow. One class over files:
//   PartnerReportDlg.cpp        the template, the commands, the opening, the partner box, keys, painting
//   PartnerReportDlgQuery.cpp   the grid, the query and its rows, the highlight
//   PartnerReportDlgLedger.cpp  the grid's events, the hint and the hand-over to the ledger
//   PartnerReportDlgOutput.cpp  printing, preview and export
// The plain rules are in PartnerReportRules.h.
#pragma once

#include "framework/ReportFrame.h"
#include "receivables/PartnerReportRules.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinEdit.h>

#include <platform/CString.h>
#include <platform/afxwin.h>

#include <json/value.h>

#include <vector>

class CCompSelectDlg;
class CMVGetJsonData;
class CPartnerLedgerDlg;

class CPartnerReportDlg : public CDialog {
  public:
    static constexpr UINT WM_SHOW_PAGE = 1134; // to the host: lParam 1 the ledger

    // The host makes the page with no parent and its ledger page, which the page fills but does not own.
    CPartnerReportDlg(const partnerreport::Kind& kind, CWnd* pParent, CPartnerLedgerDlg* pLedger);
    ~CPartnerReportDlg() override;

    const partnerreport::Kind& Kind() const { return m_kind; }
    HWND Grid() const;
    CPartnerLedgerDlg* Ledger() const { return m_pLedger; }
    // The host's opening: the grid (receivables) or the page (payables) takes the focus.
    void TakeHostFocus();

    // ---- the query and the grid (PartnerReportDlgQuery.cpp) ----
    // 统计: the period and the partner box as the controls hold them, then the grid filled again.
    void Query();
    // The active row highlighted (its column 3 to 6 or 8 moved to the row numbers).
    void HighlightRow();

    // ---- the ledger (PartnerReportDlgLedger.cpp) ----
    // The active row's ledger in the host; a row without a partner, or an operator without the ledger
    // right, gets the hint instead.
    void OpenLedger();
    // A short message in the hint balloon beside the row's partner.
    void ShowRowHint(const CString& strText, long nRow);

    // ---- printing (PartnerReportDlgOutput.cpp) ----
    void PrintReport(int nAction); // 2 print, 4 preview
    // The report asked of the service again for the partner text and the period, narrowed as the page
    // narrows its rows, into vars; nRows the rows written. FALSE when a request failed.
    BOOL BuildPrintData(const CString& strPartner, const CString& strStart, const CString& strEnd,
                        PrintVariableMap& vars, int& nRows);

    // ---- state ----
    const partnerreport::Kind& m_kind;
    CReportFrame m_frame;
    CPartnerLedgerDlg* m_pLedger = nullptr;
    CString m_strPartner;          // the cleaned partner text of the last query or print
    CString m_strPickedId;         // the drop-down's choice; emptied by typing
    std::vector<int> m_partnerIds; // the partners in the grid, in grid order
    CString m_strCurrentName;      // the row whose ledger was last opened: its name and opening text
    CString m_strOpeningText;
    long m_nReplyRows = 0; // the last reply's rows and the totals row
    bool m_bHasRows = false;
    CCompSelectDlg* m_pPartnerPicker = nullptr;

    CMyStatic m_lblPartner;
    CSkinEdit m_edPartner;
    CSkinBtn m_btnPartnerDrop;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The twins' controls have ids of their own: their commands and notices are dispatched here.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // ---- the page (PartnerReportDlg.cpp) ----
    CString PartnerBoxText() const;
    bool PartnerPickerShown() const;
    // The drop-down under the partner box with the partners whose entries match strFilter.
    void ShowPartnerPicker(const CString& strFilter);
    void OnPartnerDrop();
    // The partner box's text changed by typing (or Enter on the payables' drop arrow): the picked
    // partner goes and the drop-down shows the partners of the text.
    void OnPartnerTyped();
    void OnPartnerChange();
    void OnPartnerKillFocus();
    void OnPeriodDrop();
    void OnPeriodFocus();
    afx_msg LRESULT OnPartnerPicked(WPARAM wParam, LPARAM lParam); // 2327
    afx_msg LRESULT OnListChoice(WPARAM wParam, LPARAM lParam);    // 1500
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();

    // ---- the query (PartnerReportDlgQuery.cpp) ----
    void SetUpGrid();
    void ClearGrid();
    void FillGrid(const partnerreport::Sheet& sheet);
    void WriteTotals(const partnerreport::Sheet& sheet);
    // The report's request for the text and the period; FALSE when it failed.
    BOOL AskReport(CMVGetJsonData& client, const CString& strText, const CString& strStart, const CString& strEnd,
                   Json::Value& reply) const;
    // The picked partner's id while strText names one; 0 without a text.
    int PickedId(const CString& strText) const;

    // ---- the grid's events (PartnerReportDlgLedger.cpp) ----
    afx_msg LRESULT OnGridDblClick(WPARAM wParam, LPARAM lParam);   // 1281
    afx_msg LRESULT OnGridSelect(WPARAM wParam, LPARAM lParam);     // 1290
    afx_msg LRESULT OnGridColHeaders(WPARAM wParam, LPARAM lParam); // 1295
    void OnGridButton();
    void OnGridKillFocus();

    // ---- output (PartnerReportDlgOutput.cpp) ----
    void OnPrint();
    void OnPreview();
    void OnExport();

    DECLARE_MESSAGE_MAP()
};

class CRecListDlg final : public CPartnerReportDlg {
  public:
    enum { IDD = 142 };
    explicit CRecListDlg(CWnd* pParent = nullptr, CPartnerLedgerDlg* pLedger = nullptr);
};

class CPayListDlg final : public CPartnerReportDlg {
  public:
    enum { IDD = 145 };
    explicit CPayListDlg(CWnd* pParent = nullptr, CPartnerLedgerDlg* pLedger = nullptr);
};
