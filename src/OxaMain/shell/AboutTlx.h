// CAboutTlx: the About box: the product's name and version, the machine
// identifier, a link to the maker's web site, the maker's rights notice and name.
// Run modally.
#pragma once

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>

#include <platform/afxwin.h>

class CSkinImage;

class CAboutTlx : public CDialog {
public:
    enum { IDD = 223 };
    static constexpr int IDC_NAME_VERSION = 1301;
    static constexpr int IDC_MACHINE_ID = 2579;
    static constexpr int IDC_NOTICE = 1753;
    static constexpr int IDC_MAKER = 1752;
    static constexpr int IDC_SITE_LINK = 1192;
    static constexpr int IDC_CLOSE_BUTTON = 1194;
    static constexpr int kWidth = 380;
    static constexpr int kHeight = 268;

    explicit CAboutTlx(CWnd* pParent = nullptr);
    ~CAboutTlx() override;

    // "<product> V<version>": the build's version when the program's cannot be read.
    static CString NameAndVersion();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSiteLink();
    afx_msg void OnCloseButton();
    DECLARE_MESSAGE_MAP()

private:
    CFont m_fontBold;
    CSkinImage* m_pBackground = nullptr;
    CMyStatic m_lblNameVersion;
    CMyStatic m_lblMachineId;
    CMyStatic m_lblNotice;
    CMyStatic m_lblMaker;
    CSkinBtn m_btnLink;
    CSkinBtn m_btnClose;
    CSkinButton m_btnOK;
    CSize m_szRegion;  // the size the window's region was cut for
};
