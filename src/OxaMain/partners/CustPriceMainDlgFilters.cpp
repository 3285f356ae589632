// CCustPriceMainDlg: the two filter boxes with their pickers, finding, the add
// buttons, the keys, and the import and export behind their buttons.
#include "partners/CustPriceMainDlg.h"

#include "partners/ComComPriceDlg.h"
#include "partners/CustomerPriceDlg.h"
#include "partners/PriceTransfer.h"

#include "client/MVGetJsonData.h"
#include "framework/CompSelectDlg.h"
#include "framework/PopupSupport.h"
#include "framework/SelectDlg.h"
#include "host/MainHost.h"
#include "products/PriceEntryGrid.h"
#include "products/ProdComPriceDlg.h"

#include <platform/kits/Grid.h>

// Runs the search side of the price screen: what is typed or picked in the two boxes becomes the
// filter for the list page. Typing in a box opens its picker with that text; a picked partner
// comes back as an id in m_strPartnerId, which typing in the partner box clears again. OnFind
// passes that id and both texts to the list page. Import and export take a snapshot of the same
// state, and a successful import searches again. PreTranslateMessage sees keys first and sends
// them to an open picker or the focused button.
CString CCustPriceMainDlg::BoxText(CSkinEdit& box, const CString& strCue)
{
    return priceentry::BoxText(box, strCue);
}

void CCustPriceMainDlg::OnFind()
{
    const CString partner = BoxText(m_edPartner, m_strPartnerCue);
    const CString product = BoxText(m_edProduct, m_strProductCue);
    if (m_pListPage == nullptr)
        return;
    m_pListPage->LoadPrices(m_strPartnerId, partner, product);
    // HighlightActiveRow paints whatever row is active, so row 1 is made active first. Column 0
    // keeps the active cell out of the price column.
    SSSetActiveCell(m_pListPage->Grid(), 0, 1);
    m_pListPage->HighlightActiveRow();
}

void CCustPriceMainDlg::OnFindClicked()
{
    OnFind();
}

void CCustPriceMainDlg::OnAddByPartner()
{
    // The page switch is sent only while the entry page is not shown; a press while it is already
    // up does nothing.
    if (!priceentry::Shown(m_pPartnerEntryPage))
        SendMessage(WM_SHOW_PAGE, 0, PAGE_BY_PARTNER);
}

void CCustPriceMainDlg::OnAddByProduct()
{
    if (!priceentry::Shown(m_pProductEntryPage))
        SendMessage(WM_SHOW_PAGE, 0, PAGE_BY_PRODUCT);
}

void CCustPriceMainDlg::ShowPartnerPicker(int nEditId, const CString& strText)
{
    if (!popups::MakeOnce(m_pPartnerPicker, this))
        return;
    CWnd* pBox = GetDlgItem(nEditId);
    if (pBox == nullptr)
        return;
    m_pPartnerPicker->ShowForPartner(strText, 8, pBox->m_hWnd, g_pMainDlg, 1, 0, 0);
    // Showing the picker can take the focus, so it goes back to the box and typing can continue.
    pBox->SetFocus();
}

void CCustPriceMainDlg::ShowProductPicker(int nEditId, const CString& strText)
{
    if (!popups::MakeOnce(m_pProductPicker, this))
        return;
    CWnd* pBox = GetDlgItem(nEditId);
    if (pBox == nullptr)
        return;
    m_pProductPicker->ShowForEdit(strText, pBox->m_hWnd, g_pMainDlg, u"", true);
    pBox->SetFocus();
}

void CCustPriceMainDlg::OnPartnerDropDown()
{
    // The drop button hands over an empty text whatever the box holds; only typing passes the
    // box's text on.
    ShowPartnerPicker(IDC_PARTNER, CString());
}

void CCustPriceMainDlg::OnProductDropDown()
{
    ShowProductPicker(IDC_PRODUCT, CString());
}

void CCustPriceMainDlg::OnPartnerTextChanged()
{
    // The cue coming and going and the screen's own writes are no typing.
    if (m_bWriting || !popups::TypedInto(m_edPartner))
        return;
    // The id belongs to the partner picked before. Left in place, it would make LoadPrices skip
    // the rows of any other partner now being typed.
    m_strPartnerId.Empty();
    ShowPartnerPicker(IDC_PARTNER, BoxText(m_edPartner, m_strPartnerCue));
}

void CCustPriceMainDlg::OnProductTextChanged()
{
    if (m_bWriting || !popups::TypedInto(m_edProduct))
        return;
    // There is no id to clear here, since products are searched by text alone.
    ShowProductPicker(IDC_PRODUCT, BoxText(m_edProduct, m_strProductCue));
}

void CCustPriceMainDlg::OnPartnerKillFocus()
{
    // The picker stays up when it has become the active window itself, or when the focus is back
    // in the box as ShowPartnerPicker arranges. A move anywhere else hides it.
    if (priceentry::Shown(m_pPartnerPicker) && ::GetActiveWindow() != m_pPartnerPicker->m_hWnd &&
        ::GetFocus() != m_edPartner.m_hWnd)
        m_pPartnerPicker->ShowWindow(SW_HIDE);
}

void CCustPriceMainDlg::OnProductKillFocus()
{
    if (priceentry::Shown(m_pProductPicker) && ::GetActiveWindow() != m_pProductPicker->m_hWnd &&
        ::GetFocus() != m_edProduct.m_hWnd)
        m_pProductPicker->ShowWindow(SW_HIDE);
}

LRESULT CCustPriceMainDlg::OnPartnerPicked(WPARAM, LPARAM lParam)
{
    // lParam points to the id text, which is copied into the member, so the sender's buffer need
    // only live for the call. A null pointer keeps the old id, and 1 is returned either way.
    if (const auto* pszId = reinterpret_cast<const char16_t*>(lParam))
        m_strPartnerId = pszId;
    return 1;
}

void CCustPriceMainDlg::ImportPrices()
{
    PriceScreenView view;
    view.pPage = this;
    view.pProgressLabel = GetDlgItem(IDC_PROGRESS);
    // The raw box texts go into the view with their cues beside them, not through BoxText as in
    // OnFind, so the transfer code has to tell a cue from typed text itself.
    m_edPartner.GetWindowText(view.strPartnerText);
    m_edProduct.GetWindowText(view.strProductText);
    view.strPartnerCue = m_strPartnerCue;
    view.strProductCue = m_strProductCue;
    view.strPartnerId = m_strPartnerId;
    // Only a true result reloads the list. OnFind reads the boxes and the id afresh, so the list
    // comes back under the current filter.
    if (partners::ImportPrices(view))
        OnFind();
}

void CCustPriceMainDlg::ExportPrices()
{
    PriceScreenView view;
    view.pPage = this;
    view.pProgressLabel = GetDlgItem(IDC_PROGRESS);
    m_edPartner.GetWindowText(view.strPartnerText);
    m_edProduct.GetWindowText(view.strProductText);
    view.strPartnerCue = m_strPartnerCue;
    view.strProductCue = m_strProductCue;
    view.strPartnerId = m_strPartnerId;
    partners::ExportPrices(view);
}

void CCustPriceMainDlg::OnImportClicked()
{
    ImportPrices();
}

void CCustPriceMainDlg::OnExportClicked()
{
    ExportPrices();
}

BOOL CCustPriceMainDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEWHEEL) {
        if (priceentry::Shown(m_pPartnerPicker)) {
            // This wheel turn is used up by moving the focus into the picker's list. The partner
            // picker is asked first should both be up.
            m_pPartnerPicker->m_list.SetFocus();
            return TRUE;
        }
        if (priceentry::Shown(m_pProductPicker)) {
            m_pProductPicker->m_list.SetFocus();
            return TRUE;
        }
    }
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    const HWND hFocus = ::GetFocus();
    const bool bPartnerBox = hFocus == m_edPartner.m_hWnd;
    const bool bProductBox = hFocus == m_edProduct.m_hWnd;
    switch (pMsg->wParam) {
    case VK_ESCAPE:
        // Escape stops here, because the dialog's default handling would treat it as Cancel.
        return TRUE;
    case VK_RETURN: {
        // Enter takes a picker's current row only while the focus is in that picker's own box;
        // m_nCurRow is -1 when no row is current. Otherwise the focused button decides what runs,
        // and in a box without a current row nothing happens.
        if (bPartnerBox && priceentry::Shown(m_pPartnerPicker) && m_pPartnerPicker->m_nCurRow != -1) {
            m_pPartnerPicker->ReturnSelection(1);
        } else if (bProductBox && priceentry::Shown(m_pProductPicker) && m_pProductPicker->m_nCurRow != -1) {
            m_pProductPicker->ReturnSelection();
        } else {
            // Each button is paired with the method Enter runs for it. A new button needs an entry
            // here to answer Enter, and its method must take no parameters and return nothing.
            const struct {
                CWnd* pButton;
                void (CCustPriceMainDlg::*run)();
            } buttons[] = {{&m_btnPartnerDrop, &CCustPriceMainDlg::OnPartnerDropDown},
                           {&m_btnProductDrop, &CCustPriceMainDlg::OnProductDropDown},
                           {&m_btnAddByPartner, &CCustPriceMainDlg::OnAddByPartner},
                           {&m_btnAddByProduct, &CCustPriceMainDlg::OnAddByProduct},
                           {&m_btnExport, &CCustPriceMainDlg::ExportPrices},
                           {&m_btnImport, &CCustPriceMainDlg::ImportPrices},
                           {&m_btnFind, &CCustPriceMainDlg::OnFind}};
            for (const auto& button : buttons) {
                if (hFocus == button.pButton->m_hWnd) {
                    (this->*button.run)();
                    break;
                }
            }
        }
        // Enter is consumed even when nothing matched, so it does not reach the dialog's default
        // button.
        return TRUE;
    }
    case VK_UP:
    case VK_DOWN: {
        // MoveSelection gets 1 for down and 0 for up, not a signed step as
        // CCustomerPriceDlg::MoveHighlight does.
        const int down = pMsg->wParam == VK_DOWN ? 1 : 0;
        if (bPartnerBox && priceentry::Shown(m_pPartnerPicker)) {
            m_pPartnerPicker->MoveSelection(down);
            return TRUE;
        }
        // A current row is needed here as well; without one the arrow goes on to the base class,
        // while the partner picker takes arrows whenever it is shown.
        if (bProductBox && priceentry::Shown(m_pProductPicker) && m_pProductPicker->m_nCurRow != -1) {
            m_pProductPicker->MoveSelection(down);
            return TRUE;
        }
        break;
    }
    default:
        break;
    }
    return CDialog::PreTranslateMessage(pMsg);
}
