// CLeaguerEspecial: the privileged-services page "VIP尊享" (dialog 377): a row
// of large tiles, one per privileged service, which open their screens through
// the dispatcher (all but the phone app's after making sure of a signed-in
// online account), and the feedback column on the right.
#pragma once

#include "appcentre/ADV_Top_Register_Login.h"

#include <Widgetry/SkinButton.h>

#include <platform/afxwin.h>

// The panel of dialog 378: eight buttons and nothing else; no state shows it.
class CLeaguerEspecial_ADV : public CDialog {
  public:
    enum { IDD = 378 };
    explicit CLeaguerEspecial_ADV(CWnd* pParent = nullptr);
    CSkinButton m_btns[8]; // 2685 to 2692

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CLeaguerEspecial : public CDialog {
  public:
    enum { IDD = 377 };
    static constexpr int IDC_POINTS = 2686;
    static constexpr int IDC_PHONE_SYNC = 2687;
    static constexpr int IDC_CLOUD_SYNC = 2688;
    static constexpr int IDC_BACKUP = 2689;
    static constexpr int IDC_PHONE_APP = 2690;
    static constexpr int IDC_READY = 2564;

    explicit CLeaguerEspecial(CWnd* pParent = nullptr);
    ~CLeaguerEspecial() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CSkinButton m_btnTiles[5]; // 2686 to 2690
    CADV_Top_Register_Login m_feedback;
    CLeaguerEspecial_ADV m_panelAdv;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Where a tile leads; a test may take it over.
    virtual void OpenTitle(const CString& strTitle);

    afx_msg void OnTile(UINT nID);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

  private:
    CSize m_shapedSize{0, 0}; // the size the region was cut for
};
