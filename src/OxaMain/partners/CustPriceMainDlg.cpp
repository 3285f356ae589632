// CCustPriceMainDlg: the template of dialog 301, set-up, layout, painting and
// the switch between the three pages (message 1137).
#include "partners/CustPriceMainDlg.h"

#include "partners/ComComPriceDlg.h"
#include "partners/CustPriceRules.h"
#include "partners/CustomerPriceDlg.h"

#include "framework/CompSelectDlg.h"
#include "framework/OffscreenPaint.h"
#include "framework/PopupSupport.h"
#include "framework/SelectDlg.h"
#include "host/MainHost.h"
#include "products/PriceEntryGrid.h"
#include "products/ProdComPriceDlg.h"

#include <Widgetry/VantorWTS.h>

#include <platform/kits/Grid.h>

#include <algorithm>
#include <initializer_list>

namespace {

using D = CCustPriceMainDlg;

// The second button row starts at 42 and is 25 high, so it ends at 67; the pages begin 10 pixels
// below it.
constexpr int kPageTop = 77;

// Every control starts at 0,0 and nearly all with a dummy size, because OnSize sets the real
// places. The progress label is the exception in size, and it alone lacks WS_VISIBLE, so it stays
// hidden until something shows it.
platform::DialogTemplate CustPriceMainTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 700;
    dialog.cy = 450;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kButton = kShown | BS_OWNERDRAW | WS_TABSTOP;
    constexpr DWORD kEdit = kShown | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
    struct Item {
        int id;
        const char16_t* cls;
        const char16_t* text;
        DWORD style;
        int cx;
        int cy;
    };
    const Item items[] = {
        {D::IDC_TITLE, u"BUTTON", u"大客户批发价", kShown | BS_OWNERDRAW, 10, 10},
        {D::IDC_PARTNER, u"EDIT", u"", kEdit, 10, 10},
        {D::IDC_PARTNER_DROP, u"BUTTON", u"", kButton, 10, 10},
        {D::IDC_PRODUCT, u"EDIT", u"", kEdit, 10, 10},
        {D::IDC_PRODUCT_DROP, u"BUTTON", u"", kButton, 10, 10},
        {D::IDC_FIND, u"BUTTON", u"查找(&F)", kButton, 10, 10},
        {D::IDC_ADD_BY_PARTNER, u"BUTTON", u"按客户新增(&T)", kButton, 10, 10},
        {D::IDC_ADD_BY_PRODUCT, u"BUTTON", u"按货品新增(&G)", kButton, 10, 10},
        {D::IDC_IMPORT, u"BUTTON", u"导入(&I)", kButton, 10, 10},
        {D::IDC_EXPORT, u"BUTTON", u"导出(&E)", kButton, 10, 10},
        // 120 x 10 pixels in the resource: the layout keeps that size.
        {D::IDC_PROGRESS, u"STATIC", u"正在导入中，请稍候...", WS_CHILD | SS_LEFT, 80, 6},
    };
    for (const Item& item : items)
        dialog.items.push_back({item.id, item.cls, item.text, item.style, 0, 0, 0, item.cx, item.cy});
    return dialog;
}

// Registered while static objects are constructed, so the template is there under IDD before a
// dialog asks for it.
const platform::DialogTemplateRegistrar g_custPriceMainTemplate(CCustPriceMainDlg::IDD, CustPriceMainTemplate());

// Without a main dialog the answer is no right, which makes OnSize hide the whole second row of
// buttons.
BOOL Right(const char16_t* code)
{
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(code);
}

} // namespace

BEGIN_MESSAGE_MAP(CCustPriceMainDlg, CDialog)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_DESTROY()
ON_MESSAGE(CCustPriceMainDlg::WM_SHOW_PAGE, &CCustPriceMainDlg::OnShowPage)
ON_MESSAGE(CCompSelectDlg::WM_PARTNER_PICKED, &CCustPriceMainDlg::OnPartnerPicked)
ON_BN_CLICKED(CCustPriceMainDlg::IDC_FIND, &CCustPriceMainDlg::OnFindClicked)
ON_BN_CLICKED(CCustPriceMainDlg::IDC_ADD_BY_PARTNER, &CCustPriceMainDlg::OnAddByPartner)
ON_BN_CLICKED(CCustPriceMainDlg::IDC_ADD_BY_PRODUCT, &CCustPriceMainDlg::OnAddByProduct)
ON_BN_CLICKED(CCustPriceMainDlg::IDC_PARTNER_DROP, &CCustPriceMainDlg::OnPartnerDropDown)
ON_BN_CLICKED(CCustPriceMainDlg::IDC_PRODUCT_DROP, &CCustPriceMainDlg::OnProductDropDown)
ON_BN_CLICKED(CCustPriceMainDlg::IDC_IMPORT, &CCustPriceMainDlg::OnImportClicked)
ON_BN_CLICKED(CCustPriceMainDlg::IDC_EXPORT, &CCustPriceMainDlg::OnExportClicked)
ON_EN_CHANGE(CCustPriceMainDlg::IDC_PARTNER, &CCustPriceMainDlg::OnPartnerTextChanged)
ON_EN_CHANGE(CCustPriceMainDlg::IDC_PRODUCT, &CCustPriceMainDlg::OnProductTextChanged)
ON_EN_KILLFOCUS(CCustPriceMainDlg::IDC_PARTNER, &CCustPriceMainDlg::OnPartnerKillFocus)
ON_EN_KILLFOCUS(CCustPriceMainDlg::IDC_PRODUCT, &CCustPriceMainDlg::OnProductKillFocus)
END_MESSAGE_MAP()

CCustPriceMainDlg::CCustPriceMainDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// Repeats the release done in OnDestroy for a dialog object that goes away without having received
// WM_DESTROY. After OnDestroy the bitmap handle is null, so it is not deleted twice.
CCustPriceMainDlg::~CCustPriceMainDlg()
{
    priceentry::DropPopup(m_pListPage);
    priceentry::DropPopup(m_pProductEntryPage);
    priceentry::DropPopup(m_pPartnerEntryPage);
    priceentry::DropPopup(m_pProductPicker);
    priceentry::DropPopup(m_pPartnerPicker);
    if (m_hTitleBitmap != nullptr)
        ::DeleteObject(m_hTitleBitmap);
}

// Runs inside CDialog::OnInitDialog; before it, the button members have no window, which is what
// PlacePages tests for. The progress label has no member and is fetched by its id in OnSize.
void CCustPriceMainDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TITLE, m_btnTitle);
    DDX_Control(pDX, IDC_PARTNER, m_edPartner);
    DDX_Control(pDX, IDC_PARTNER_DROP, m_btnPartnerDrop);
    DDX_Control(pDX, IDC_PRODUCT, m_edProduct);
    DDX_Control(pDX, IDC_PRODUCT_DROP, m_btnProductDrop);
    DDX_Control(pDX, IDC_FIND, m_btnFind);
    DDX_Control(pDX, IDC_ADD_BY_PARTNER, m_btnAddByPartner);
    DDX_Control(pDX, IDC_ADD_BY_PRODUCT, m_btnAddByProduct);
    DDX_Control(pDX, IDC_IMPORT, m_btnImport);
    DDX_Control(pDX, IDC_EXPORT, m_btnExport);
}

// The base call comes first because it binds the controls used below. FALSE is returned because
// the focus is set here by hand; TRUE would let the dialog manager move it to the first tab stop.
BOOL CCustPriceMainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CVantorWTS wts;
    m_strWorkPath = wts.GetWorkPath(1);
    m_hTitleBitmap = wts.LoadImageFile(CVantorWTS().GetWorkPath(0) + u"\\Skin2\\childtitle.bmp");
    m_btnTitle.SetWindowText(u"客户报价");
    m_btnTitle.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnTitle.SetFontType(800, 0);
    m_btnTitle.SetColor(0x3C3C3C, 0x3C3C3C);
    m_btnTitle.SetAlignLeft(1);
    m_btnAddByPartner.SetWindowText(u"按往来单位新增(&T)");
    const CString work = CVantorWTS().GetWorkPath(0);
    for (CSkinBtn* pDrop : {&m_btnPartnerDrop, &m_btnProductDrop})
        popups::SetDropArrow(*pDrop, work);
    // The flag is up while the cues are put into the boxes, so that these writes can be told from
    // the operator's typing.
    m_bWriting = true;
    m_edPartner.SetTips(m_strPartnerCue);
    m_edProduct.SetTips(m_strProductCue);
    m_bWriting = false;
    if (g_pMainDlg != nullptr) {
        // The boxes borrow the main dialog's font object, which must therefore outlive their use
        // of it.
        m_edPartner.SetFont(&g_pMainDlg->m_font);
        m_edProduct.SetFont(&g_pMainDlg->m_font);
    }
    // A page that can't be created is no reason to stop here: its pointer stays null and
    // OnShowPage tries again when the page is wanted.
    EnsureListPage();
    EnsureProductEntryPage();
    EnsurePartnerEntryPage();
    m_edPartner.SetFocus();
    return FALSE;
}

// The pointer is stored only once Create has succeeded, so a non-null member means a page with a
// window, and a failed try can be repeated. PlacePages must follow the store, since it reads the
// member to find the page.
bool CCustPriceMainDlg::EnsureListPage()
{
    if (m_pListPage != nullptr)
        return true;
    auto* pPage = new CCustomerPriceDlg(nullptr);
    if (!pPage->Create(CCustomerPriceDlg::IDD, this)) {
        delete pPage;
        return false;
    }
    pPage->ShowWindow(SW_HIDE);
    m_pListPage = pPage;
    PlacePages();
    return true;
}

// Works as EnsureListPage does: the new page is hidden at first, and ShowForProduct is called on
// it later from OnShowPage.
bool CCustPriceMainDlg::EnsureProductEntryPage()
{
    if (m_pProductEntryPage != nullptr)
        return true;
    auto* pPage = new CProdComPriceDlg(nullptr);
    if (!pPage->Create(CProdComPriceDlg::IDD, this)) {
        delete pPage;
        return false;
    }
    pPage->ShowWindow(SW_HIDE);
    m_pProductEntryPage = pPage;
    PlacePages();
    return true;
}

// Same order as for the other two pages: create, hide, store, then place. OnShowPage opens it with
// the fields of a price record.
bool CCustPriceMainDlg::EnsurePartnerEntryPage()
{
    if (m_pPartnerEntryPage != nullptr)
        return true;
    auto* pPage = new CComComPriceDlg(nullptr);
    if (!pPage->Create(CComComPriceDlg::IDD, this)) {
        delete pPage;
        return false;
    }
    pPage->ShowWindow(SW_HIDE);
    m_pPartnerEntryPage = pPage;
    PlacePages();
    return true;
}

// The two add buttons are left out on purpose: an entry page disables only the other page's add
// button, so OnShowPage handles them itself.
void CCustPriceMainDlg::EnableFilters(BOOL bEnable)
{
    for (CWnd* pWnd : std::initializer_list<CWnd*>{&m_btnImport, &m_btnExport, &m_edPartner, &m_edProduct,
                                                   &m_btnPartnerDrop, &m_btnProductDrop, &m_btnFind})
        pWnd->EnableWindow(bEnable);
}

// lParam picks the page and decides how wParam is read: for the list it is a plain number, for the
// entry pages a pointer to text or null. The text belongs to the sender and must stay alive during
// the call, so the message has to be sent, not posted. An unknown lParam changes nothing, and a
// page that can't be created leaves the present one showing.
LRESULT CCustPriceMainDlg::OnShowPage(WPARAM wParam, LPARAM lParam)
{
    const auto* pszText = reinterpret_cast<const char16_t*>(wParam);
    if (lParam == PAGE_LIST) {
        if (!EnsureListPage())
            return 0;
        // 1 means the list may be shown as it stands, as after a cancel; any other value, such as
        // the 0 sent after a save, searches again first.
        if (wParam != 1)
            OnFind();
        // The list is shown and given the focus before the entry pages are hidden, so the focus is
        // not left inside a hidden page.
        m_pListPage->ShowWindow(SW_SHOW);
        m_pListPage->SetFocus();
        for (CWnd* pPage : {static_cast<CWnd*>(m_pProductEntryPage), static_cast<CWnd*>(m_pPartnerEntryPage)})
            if (pPage != nullptr)
                pPage->ShowWindow(SW_HIDE);
        m_btnAddByPartner.EnableWindow(TRUE);
        m_btnAddByProduct.EnableWindow(TRUE);
        EnableFilters(TRUE);
    } else if (lParam == PAGE_BY_PRODUCT) {
        if (!EnsureProductEntryPage())
            return 0;
        m_pProductEntryPage->ShowForProduct(pszText);
        m_pProductEntryPage->SetFocus();
        for (CWnd* pPage : {static_cast<CWnd*>(m_pListPage), static_cast<CWnd*>(m_pPartnerEntryPage)})
            if (pPage != nullptr)
                pPage->ShowWindow(SW_HIDE);
        m_btnAddByPartner.EnableWindow(FALSE);
        EnableFilters(FALSE);
    } else if (lParam == PAGE_BY_PARTNER) {
        if (!EnsurePartnerEntryPage())
            return 0;
        // The text packs several fields into one string; a null pointer is turned into an empty
        // string before it is split.
        const custprice::PriceRecord record = custprice::SplitPriceRecord(pszText ? CString(pszText) : CString());
        m_pPartnerEntryPage->OpenForEntry(record.partner, record.product, record.unit, record.priceId,
                                          record.partnerId);
        m_pPartnerEntryPage->SetFocus();
        for (CWnd* pPage : {static_cast<CWnd*>(m_pListPage), static_cast<CWnd*>(m_pProductEntryPage)})
            if (pPage != nullptr)
                pPage->ShowWindow(SW_HIDE);
        m_btnAddByProduct.EnableWindow(FALSE);
        EnableFilters(FALSE);
    }
    return 0;
}

// Also called from the Ensure methods, so a page created after the last resize still gets its
// place. With a client area 500 high the pages are 423 high; below 77 the height is held at 0
// rather than going negative.
void CCustPriceMainDlg::PlacePages()
{
    if (m_btnAddByPartner.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    for (CWnd* pPage : {static_cast<CWnd*>(m_pListPage), static_cast<CWnd*>(m_pProductEntryPage),
                        static_cast<CWnd*>(m_pPartnerEntryPage)})
        if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr)
            pPage->MoveWindow(0, kPageTop, client.Width(), std::max(0, static_cast<int>(client.Height()) - kPageTop));
}

// WM_SIZE can arrive before the child controls exist, hence the test for one of them; a minimized
// window has no useful size to lay out.
void CCustPriceMainDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || ::GetDlgItem(m_hWnd, IDC_ADD_BY_PARTNER) == nullptr)
        return;
    CRect window;
    GetWindowRect(&window);
    const int W = window.Width();
    m_btnTitle.MoveWindow(20, 3, 150, 24);
    // The filter row is laid out from the right edge inwards, with right as the next free edge.
    // For W = 1000 the find button starts at 930, the product arrow at 895 and its box at 695, the
    // partner arrow at 660 and its box at 460.
    int right = W - 10;
    m_btnFind.MoveWindow(right - 60, 3, 60, 24);
    right -= 60 + 10;
    m_btnProductDrop.MoveWindow(right - 25, 3, 25, 24);
    right -= 25;
    m_edProduct.MoveWindow(right - 200, 3, 200, 24);
    right -= 200 + 10;
    m_btnPartnerDrop.MoveWindow(right - 25, 3, 25, 24);
    right -= 25;
    m_edPartner.MoveWindow(right - 200, 3, 200, 24);
    // The second row closes up over the buttons the operator has no right for.
    int x = 10;
    // With all rights the buttons start at 10, 130, 230 and 300. Without 1201 both add buttons are
    // hidden and import moves to 10, export to 80. The rights are asked again at each layout, so a
    // change shows at the next resize.
    const struct {
        CWnd* pButton;
        int width;
        const char16_t* right;
    } row[] = {{&m_btnAddByPartner, 110, u"1201"},
               {&m_btnAddByProduct, 90, u"1201"},
               {&m_btnImport, 60, u"1204"},
               {&m_btnExport, 60, u"1204"}};
    for (const auto& item : row) {
        const bool bShow = Right(item.right) != FALSE;
        item.pButton->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
        if (!bShow)
            continue;
        item.pButton->MoveWindow(x, 42, item.width, 25);
        x += item.width + 10;
    }
    if (CWnd* pLabel = GetDlgItem(IDC_PROGRESS)) {
        // Measured once, before the first move, with a width of 0 meaning not yet measured. The
        // move below makes the label 10 wider and 7 higher than this size, so measuring again each
        // time would let it grow with every resize.
        if (m_progressSize.cx == 0) {
            CRect label;
            pLabel->GetWindowRect(&label);
            m_progressSize = CSize(label.Width(), label.Height());
        }
        CRect client;
        GetClientRect(&client);
        // The label hangs on the right edge: with a client width of 1000 and a measured width of
        // 120 it runs from 865 to 995.
        const int labelRight = client.right - 5;
        const int labelLeft = labelRight - (m_progressSize.cx + 10);
        pLabel->MoveWindow(labelLeft, 49, labelRight - labelLeft, m_progressSize.cy + 7);
    }
    PlacePages();
    Invalidate(FALSE);
}

// The title strip is 33 high, behind the first row of controls, which spans 3 to 27.
// WS_CLIPCHILDREN in the template keeps this painting off the controls and pages.
void CCustPriceMainDlg::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    CVantorWTS wts;
    paint.DrawTitleStrip(wts, m_hTitleBitmap, CRect(0, 0, paint.Width(), 33));
    paint.Show();
}

// A parent gets WM_DESTROY before its child windows are destroyed, so the pages and pickers are
// dropped while their windows can still exist. The base handler comes last.
void CCustPriceMainDlg::OnDestroy()
{
    priceentry::DropPopup(m_pListPage);
    priceentry::DropPopup(m_pProductEntryPage);
    priceentry::DropPopup(m_pPartnerEntryPage);
    priceentry::DropPopup(m_pProductPicker);
    priceentry::DropPopup(m_pPartnerPicker);
    if (m_hTitleBitmap != nullptr) {
        ::DeleteObject(m_hTitleBitmap);
        // Cleared so that the destructor, which makes the same test, does not delete the bitmap
        // again.
        m_hTitleBitmap = nullptr;
    }
    CDialog::OnDestroy();
}
