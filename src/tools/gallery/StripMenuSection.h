// The button-strip menu on the second controls page: a button that opens the
// menu (header, items with icons, a separator, an item with a sub-menu), and
// a still row of the menu's buttons showing the header, a lit item, a
// separator and the sub-menu arrow.
#pragma once

#include <Widgetry/VantorMenu.h>

#include <platform/afxwin.h>

namespace gallery {

class CStripMenuSection : public CDialog {
  public:
    static constexpr UINT IDD = 33800;
    static constexpr UINT IDC_CAPTION = 33801;
    static constexpr UINT IDC_OPEN = 33802;
    static constexpr UINT IDC_CHOSEN = 33803;
    static constexpr UINT IDC_STILL_HEADER = 33804;
    static constexpr UINT IDC_STILL_SALE = 33805;
    static constexpr UINT IDC_STILL_SEPARATOR = 33806;
    static constexpr UINT IDC_STILL_REPORTS = 33807;
    // The menu's commands.
    static constexpr UINT ID_SALE = 33811;
    static constexpr UINT ID_PURCHASE = 33812;
    static constexpr UINT ID_GOODS = 33813;
    static constexpr UINT ID_SEPARATOR = 33814;
    static constexpr UINT ID_REPORTS = 33815;
    static constexpr UINT ID_SALES_REPORT = 33821;
    static constexpr UINT ID_STOCK_REPORT = 33822;
    // Icon resource numbers of the menu's pictures.
    static constexpr UINT IDI_HEADER = 33851;
    static constexpr UINT IDI_SALE = 33852;
    static constexpr UINT IDI_PURCHASE = 33853;
    static constexpr UINT IDI_GOODS = 33854;
    static constexpr UINT IDI_REPORTS = 33855;

    explicit CStripMenuSection(CWnd* pParent);
    ~CStripMenuSection() override;

    CButton& OpenButton() { return m_open; }
    CVantorMenu& Menu() { return m_menu; }
    CVantorMenu& SubMenu() { return m_subMenu; }
    // The button of a command in the menu or its sub-menu; null for none.
    CVantorButton* ItemButton(UINT nCommandId);
    // Opens the menu below the open button, as its click does.
    void OpenMenu();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  protected:
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

  private:
    void BuildMenus();
    void BuildStillRow();
    void NoteChosen(UINT nId, const CString& strText);

    CButton m_open;
    CVantorMenu m_subMenu;
    CVantorMenu m_menu;
    CVantorHeader m_stillHeader;
    CVantorButton m_stillSale;
    CVantorButton m_stillSeparator;
    CVantorButton m_stillReports;
};

} // namespace gallery
