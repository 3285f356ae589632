// CDlgManageShop: the shops of the bound account before the migration (dialog 402).
#pragma once

#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>

#include <platform/CString.h>
#include <platform/afxwin.h>

class CDlgManageShop : public CDialog {
public:
    enum { IDD = 402 };
    static constexpr int IDC_GRID = 1563;
    static constexpr int IDC_BAR_UP = 1192;
    static constexpr int IDC_BAR = 1530;
    static constexpr int IDC_BAR_DOWN = 1587;
    static constexpr UINT_PTR kFillTimer = 1;
    static constexpr UINT kFillTimerMs = 500;

    enum Column { COL_ROW = 0, COL_NAME, COL_LAST_SALE, COL_SPARE1, COL_SPARE2, COL_GUID, COL_COUNT };

    explicit CDlgManageShop(CWnd* pParent = nullptr);
    ~CDlgManageShop() override;

    // Before DoModal: the shop's net id.
    void SetServerId(const CString& strServerId) { m_strServerId = strServerId; }

    CString m_strServerId;

    BOOL OnInitDialog() override;
    // The account's other shops from the engine, then the local shop's row.
    void FillShopList();
    HWND Grid() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitGrid();
    void SetColumnWidths();
    // The next free row (from 1), the grid grown to hold it.
    long TakeRow();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    CSkinButton m_btnMigrateAll;
    CSkinBtn m_btnBarUp;
    CSkinBtn m_btnBar;
    CSkinBtn m_btnBarDown;
    long m_nNextRow = 1;
};
