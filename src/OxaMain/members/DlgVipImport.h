// CDlgVipImport: customers made members (dialog 362): all of them, those with
// debts or those without, in one command to the service. It always ends with
// the cancel result; its owner reloads after it.
#pragma once

#include "framework/BaseDlg.h"
#include "members/MemberImportRules.h"

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>

class CDlgVipImport : public CBaseDlg {
  public:
    enum { IDD = 362 };
    static constexpr int IDC_ALL = 2626;
    static constexpr int IDC_WITH_DEBTS = 2627;
    static constexpr int IDC_WITHOUT_DEBTS = 2628;
    static constexpr int IDC_IMPORT = 1193;
    static constexpr int IDC_CANCEL_BTN = 1890;
    static constexpr int IDC_CLOSE_BOX = 1503;

    explicit CDlgVipImport(CWnd* pParent = nullptr);

    const vipimport::Boxes& Boxes() const { return m_boxes; }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnImport();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnClickAll();
    afx_msg void OnClickWithDebts();
    afx_msg void OnClickWithoutDebts();
    afx_msg void OnClose();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

  private:
    void ShowBoxes();
    void LayoutControls();

    vipimport::Boxes m_boxes;
    CGrapChexBox m_chkAll;
    CGrapChexBox m_chkWithDebts;
    CGrapChexBox m_chkWithoutDebts;
    CSkinBtn m_btnImport;
    CSkinBtn m_btnCancel;
    CSkinButton m_btnClose;
};
