// CDlgAdvancePrintMode: the frame — its record, its step strip and its pages.
#include "appcentre/printmode/DlgAdvancePrintMode.h"

#include "appcentre/printmode/DlgAdvancePrintMode11.h"
#include "appcentre/printmode/DlgAdvancePrintMode22.h"
#include "appcentre/printmode/DlgAdvancePrintMode33.h"
#include "appcentre/printmode/DlgAdvancePrintMode44.h"
#include "appcentre/printmode/DlgAdvancePrintMode55.h"
#include "appcentre/printmode/PrintModeRules.h"
#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "framework/OffscreenPaint.h"
#include "framework/Utils.h"

#include <Widgetry/SkinImage.h>

#include <platform/CRuntime.h>
#include <platform/mfc/DialogTemplate.h>

namespace {

constexpr COLORREF kReachedText = RGB(95, 142, 198);
constexpr COLORREF kOpenText = RGB(140, 150, 162);
constexpr int kStripHeight = 34;

// The template has no controls of its own: what the frame shows is either drawn in OnPaint or a
// child page from MakePage.
const platform::DialogTemplateRegistrar g_frameTemplate(CDlgAdvancePrintMode::IDD, printmode::PageTemplate(280, {}));

CSkinImage* Image(const char16_t* path)
{
    return CSkinImageMgr::GetInstance()->GetImage(path);
}

// Reads a cell as a number whether the reply carries it as a number or as text, so 3 and "3" both
// give 3. A cell of another kind counts as 0.
int RowInt(const Json::Value& row, int nIndex)
{
    const Json::Value& cell = RowCell(row, nIndex);
    if (cell.isInt())
        return cell.asInt();
    if (cell.isString())
        return _wtoi(JsonText(cell).GetString());
    return 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgAdvancePrintMode, CDialog)
    ON_MESSAGE(CDlgAdvancePrintMode::WM_STEP_REQUEST, &CDlgAdvancePrintMode::OnStepRequest)
    ON_MESSAGE(CDlgAdvancePrintMode::WM_STATUS_DONE, &CDlgAdvancePrintMode::OnStatusDone)
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgAdvancePrintMode::CDlgAdvancePrintMode(CWnd* pParent) : CDialog(IDD, pParent)
{
    printmode::MakeFont(m_font, 14, FW_NORMAL);
}

CDlgAdvancePrintMode::~CDlgAdvancePrintMode()
{
    // The worker uses this object's lock and its copy of the record, so it must have ended before
    // any member goes.
    JoinStatusWorker();
    for (CDialog*& pPage : m_pPages) {
        // The window is destroyed while the page object is still whole, so the page's own handlers
        // can take its closing messages.
        if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr)
            pPage->DestroyWindow();
        delete pPage;
        pPage = nullptr;
    }
    // The record goes last because the pages share it and may use it until they are deleted.
    delete m_pOrder;
}

// Chooses the first page. Without an account, without a stored order, or with a status that maps
// to the intro, it is the intro and no timer starts; otherwise it is the page of the stored
// status, and the status timer runs.
BOOL CDlgAdvancePrintMode::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Step 0 counts as reached from the start, so it has the same picture for both states.
    AddStep(u"发出申请", u"\\skin2\\advance\\sendrequit.png", u"\\skin2\\advance\\sendrequit.png");
    AddStep(u"提交需求", u"\\skin2\\advance\\sendneed_normal.png", u"\\skin2\\advance\\sendneed_disable.png");
    AddStep(u"确认购买", u"\\skin2\\advance\\buy_normal.png", u"\\skin2\\advance\\buy_disable.png");
    AddStep(u"完成", u"\\skin2\\advance\\end_normal.png", u"\\skin2\\advance\\end_disable.png");
    // A record put in place before the dialog is created is kept and filled further.
    if (m_pOrder == nullptr)
        m_pOrder = new CPrinterDemoOrder();
    m_pOrder->UserID = printmode::CloudAccount();
    if (m_pOrder->UserID.IsEmpty()) {
        ShowStep(printmode::kIntro);
        return TRUE;
    }
    const Json::Value reply = CUtils::ParseJsonData(m_pOrder->LoadLastOrder());
    // Each row overwrites the one before, so the last row stays in the record. A reply without
    // rows leaves the order code as it was, and an empty code leads to the intro.
    for (const Json::Value& row : ReplyRows(reply)) {
        // ID, OrderCode, OrderDate, OrderType, UserID, UserMob, UserQQ, ItemCount, ItemPrice, Amount,
        // UpFiles, DownFiles, AuditInfo, UserRemark, AuditRemark, IsUse, Status
        m_pOrder->ID = RowInt(row, 0);
        m_pOrder->OrderCode = JsonText(RowCell(row, 1));
        m_pOrder->OrderDate = JsonText(RowCell(row, 2));
        m_pOrder->ItemCount = RowInt(row, 7);
        m_pOrder->ItemPrice = RowInt(row, 8);
        m_pOrder->Amount = RowInt(row, 9);
        m_pOrder->IsUse = RowInt(row, 15);
        m_pOrder->Status = RowInt(row, 16);
    }
    if (m_pOrder->OrderCode.IsEmpty()) {
        ShowStep(printmode::kIntro);
        return TRUE;
    }
    const int nStep = printmode::StepForStoredStatus(m_pOrder->Status);
    // A status that maps to the intro means there is no order to go on with. The record is reset
    // for a new one, and the account is written again after the reset because later requests are
    // built from it.
    if (nStep == printmode::kIntro) {
        m_pOrder->Reset();
        m_pOrder->UserID = printmode::CloudAccount();
        ShowStep(printmode::kIntro);
        return TRUE;
    }
    // A negative step shows no page yet, but the timer below starts all the same.
    if (nStep >= 0)
        ShowStep(nStep);
    SetTimer(kStatusTimer, 100, nullptr);
    return TRUE;
}

BOOL CDlgAdvancePrintMode::PreTranslateMessage(MSG* pMsg)
{
    // A dialog turns Return and Esc into OK and Cancel, whose default handlers would close this
    // embedded page; both keys are swallowed here.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CDlgAdvancePrintMode::AddStep(const CString& strCaption, const char16_t* reached, const char16_t* notReached)
{
    // The images come from the image manager and are not freed here. A pointer may be null, which
    // DrawStepStrip tests before drawing.
    m_steps.push_back({strCaption, Image(reached), Image(notReached)});
}

// Makes a page the first time it is asked for and returns the same one later, so a page keeps its
// contents while it is hidden. The step is used as an index unchecked: callers must pass 0 to 4.
CDialog* CDlgAdvancePrintMode::MakePage(int nStep)
{
    if (m_pPages[nStep] != nullptr)
        return m_pPages[nStep];
    CDialog* pPage = nullptr;
    UINT nTemplate = 0;
    switch (nStep) {
    case printmode::kIntro:
        pPage = new CDlgAdvancePrintMode11();
        nTemplate = CDlgAdvancePrintMode11::IDD;
        break;
    case printmode::kForm:
        pPage = new CDlgAdvancePrintMode22();
        nTemplate = CDlgAdvancePrintMode22::IDD;
        break;
    case printmode::kReview:
        pPage = new CDlgAdvancePrintMode33();
        nTemplate = CDlgAdvancePrintMode33::IDD;
        break;
    case printmode::kFinished:
        pPage = new CDlgAdvancePrintMode44();
        nTemplate = CDlgAdvancePrintMode44::IDD;
        break;
    default:
        pPage = new CDlgAdvancePrintMode55();
        nTemplate = CDlgAdvancePrintMode55::IDD;
        break;
    }
    pPage->Create(nTemplate, this);
    m_pPages[nStep] = pPage;
    // Runs after the page is in m_pPages, because LayoutPages only places pages it finds there.
    LayoutPages();
    return pPage;
}

void CDlgAdvancePrintMode::ShowStep(int nStep)
{
    m_nStep = nStep;
    if (nStep >= printmode::kIntro && nStep <= printmode::kFinished) {
        // The form needs an account and an order number. If either cannot be had, the return comes
        // before any page is switched, so the page on show stays.
        if (nStep == printmode::kForm) {
            if (!printmode::EnsureCloudAccount())
                return;
            m_pOrder->UserID = printmode::CloudAccount();
            // The intro's start button has made a number before it asks for the form; one is made
            // here only if the record has none.
            if (m_pOrder->OrderCode.IsEmpty()) {
                const CString strCode = m_pOrder->CreateOrderNumber();
                // CreateOrderNumber reports failure as text in place of a number. The code is
                // emptied so that such a text is not taken for an order and the next attempt asks
                // again.
                if (strCode.IsEmpty() || strCode == u"Offline" || strCode == u"Error") {
                    m_pOrder->OrderCode.Empty();
                    printmode::Inform(u"无法连接到服务器，请确认网络是否畅通！");
                    return;
                }
            }
        }
        CDialog* pPage = MakePage(nStep);
        // Asking for the page already on show must not hide it.
        if (m_pCurrent != nullptr && m_pCurrent != pPage)
            m_pCurrent->ShowWindow(SW_HIDE);
        pPage->ShowWindow(SW_SHOW);
        m_pCurrent = pPage;
    } else if (nStep == printmode::kHistory) {
        CDialog* pPage = MakePage(nStep);
        if (m_pCurrent != nullptr && m_pCurrent != pPage)
            m_pCurrent->ShowWindow(SW_HIDE);
        pPage->ShowWindow(SW_SHOW);
        // Remembers where the history was opened from. Without the test, a second request for the
        // history would store the history page as its own predecessor, and going back would lead
        // to itself.
        if (m_pCurrent != pPage)
            m_pPrevious = m_pCurrent;
        m_pCurrent = pPage;
        // While this is set, OnStepRequest drops requests for ordinary steps.
        m_bHistory = 1;
    } else if (nStep == printmode::kBack) {
        if (m_pCurrent != nullptr)
            m_pCurrent->ShowWindow(SW_HIDE);
        m_bHistory = 0;
        // If no page was on show when the history opened, this is null and no page is shown
        // afterwards.
        m_pCurrent = m_pPrevious;
        if (m_pCurrent != nullptr)
            m_pCurrent->ShowWindow(SW_SHOW);
    } else {
        return;
    }
    // The strip's colours depend on the step, so it is drawn anew; erasing is left out because
    // OnPaint covers the whole client area.
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE);
}

// Sorts the requests: a refresh restarts the status timer, going back is carried out at any time,
// and a plain step is followed only while the history is closed, so it cannot pull the user out of
// the history.
LRESULT CDlgAdvancePrintMode::OnStepRequest(WPARAM wParam, LPARAM /*lParam*/)
{
    const int nRequest = static_cast<int>(wParam);
    if (nRequest == printmode::kRefreshRequest) {
        m_bSilent = 1;
        SetTimer(kStatusTimer, 100, nullptr);
    } else if (nRequest == printmode::kBack) {
        ShowStep(printmode::kBack);
    } else if (m_bHistory == 0) {
        ShowStep(nRequest);
    }
    return 0;
}

void CDlgAdvancePrintMode::LayoutPages()
{
    CRect client;
    GetClientRect(&client);
    for (int i = 0; i < kPageCount; ++i) {
        CDialog* pPage = m_pPages[i];
        // WM_SIZE can come before any page exists, and pages are made one by one, so gaps in the
        // array are normal.
        if (pPage == nullptr || pPage->GetSafeHwnd() == nullptr)
            continue;
        // The intro covers the strip; every other page sits between strip and band.
        const CRect place =
            i == printmode::kIntro ? client : CRect(client.left, client.top + 35, client.right, client.bottom - 40);
        // In a client area of 600 x 400 the intro gets all of it, and another page gets (0, 35) to
        // (600, 360).
        pPage->MoveWindow(place, TRUE);
    }
}

void CDlgAdvancePrintMode::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    LayoutPages();
}

BOOL CDlgAdvancePrintMode::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Claims the erase without doing it: OnPaint fills the whole area from memory, and an erase
    // before it would flicker.
    return TRUE;
}

void CDlgAdvancePrintMode::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    DrawStepStrip(paint.Memory(), CRect(0, 0, paint.Width(), paint.Height()));
}

void CDlgAdvancePrintMode::DrawStepStrip(CDC& dc, const CRect& client)
{
    dc.FillSolidRect(client, RGB(255, 255, 255));
    printmode::DrawBottomBand(dc, client);
    if (CSkinImage* pBack = Image(u"\\skin2\\advance\\printmode_item_bk.png"); pBack && pBack->GetWidth() > 0)
        pBack->StretchBlt(dc.GetSafeHdc(), 0, 0, client.Width(), kStripHeight, 0, 0, pBack->GetWidth(),
                          pBack->GetHeight());
    // Also protects the division by the number of steps below.
    if (m_steps.empty())
        return;
    CSkinImage* pReachedBand = Image(u"\\skin2\\advance\\printmode_item_normal.png");
    CSkinImage* pOpenBand = Image(u"\\skin2\\advance\\printmode_item_disable.png");
    const int w = client.Width() / static_cast<int>(m_steps.size());
    int x = client.left;
    CFont* pOldFont = dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < static_cast<int>(m_steps.size()); ++i) {
        // With m_nStep at 1, steps 0 and 1 are drawn as reached and steps 2 and 3 as open.
        const bool bReached = i <= m_nStep;
        if (CSkinImage* pBand = bReached ? pReachedBand : pOpenBand; pBand && pBand->GetWidth() > 0)
            pBand->StretchBltEx(dc.GetSafeHdc(), CRect(x, client.top, x + w, client.top + kStripHeight), 30, 30);
        if (CSkinImage* pIcon = bReached ? m_steps[i].pReached : m_steps[i].pNotReached; pIcon && pIcon->GetWidth() > 0)
            pIcon->Draw(dc.GetSafeHdc(), x + 40, client.top + 10);
        dc.SetTextColor(bReached ? kReachedText : kOpenText);
        CRect caption(x + 60, client.top, x + w, client.top + kStripHeight);
        dc.DrawText(m_steps[i].strCaption, &caption, DT_SINGLELINE | DT_VCENTER);
        // Each band overlaps the one before by 16 pixels. With a width of 600 and four steps, w is
        // 150 and the bands start at 0, 134, 268 and 402; the last ends at 552, and the background
        // picture shows beyond it.
        x = x + w - 16;
    }
    dc.SelectObject(pOldFont);
}

void CDlgAdvancePrintMode::OnDestroy()
{
    // The timer stops before the worker is waited for, so no tick follows the join; both happen
    // while the window still exists.
    KillTimer(kStatusTimer);
    JoinStatusWorker();
    CDialog::OnDestroy();
}
