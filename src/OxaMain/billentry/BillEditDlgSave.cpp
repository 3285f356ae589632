// CBillEditDlg: the save of a bill. The screen is read once, on the window's
// thread, into a snapshot; the checks, the names and the requests work on that
// value only (on a worker for a plain save, inline for print and preview), and
// what the save shows or moves on the screen is carried back to the window's
// thread. While a save runs the grid and the header are locked and the page
// does not close.
#include "billentry/BillEditDlg.h"

#include "billentry/BillLineCells.h"
#include "billentry/BillSaveRules.h"
#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/CompSelectDlg.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "host/TextRequests.h"

#include <Widgetry/MessageBox.h>

#include <platform/CRuntime.h>
#include <platform/GuiThread.h>
#include <platform/LastError.h>
#include <platform/Threads.h>
#include <platform/kits/Grid.h>

#include <exception>
#include <memory>

using billcells::Number;
using billcells::Text;

// Shared by all bill dialogs: BeginSave raises it and EndSave lowers it, so the two must stay
// paired.
std::atomic<int> CBillEditDlg::s_nSavesRunning{0};

namespace {

// The header controls a running save keeps still, besides the grid.
constexpr int kLockedControls[] = {CBillEditDlg::IDC_KIND_OUT,      CBillEditDlg::IDC_KIND_RETURN,
                                   CBillEditDlg::IDC_DATE,          CBillEditDlg::IDC_PARTNER,
                                   CBillEditDlg::IDC_PARTNER_PICK,  CBillEditDlg::IDC_STATEMENT,
                                   CBillEditDlg::IDC_REMARK,        CBillEditDlg::IDC_TRACKING,
                                   CBillEditDlg::IDC_COURIER,       CBillEditDlg::IDC_SALESMAN,
                                   CBillEditDlg::IDC_SALESMAN_PICK, CBillEditDlg::IDC_DUE,
                                   CBillEditDlg::IDC_RATE,          CBillEditDlg::IDC_PAY_FULL,
                                   CBillEditDlg::IDC_PAID,          CBillEditDlg::IDC_ACCOUNT,
                                   CBillEditDlg::IDC_ACCOUNT_PICK,  CBillEditDlg::IDC_ROW_INSERT,
                                   CBillEditDlg::IDC_ROW_COPY,      CBillEditDlg::IDC_ROW_DELETE,
                                   CBillEditDlg::IDC_ROW_CLEAR,     CBillEditDlg::IDC_PRINT_AFTER_SAVE,
                                   CBillEditDlg::IDC_ITEM_GRID};

// Kept apart from kLockedControls: BeginSave disables these without noting their state, and
// EndSave brings them back through RestoreButtons.
constexpr int kActionButtons[] = {CBillEditDlg::IDC_TEMPLATES, CBillEditDlg::IDC_IMPORT,  CBillEditDlg::IDC_PRINT,
                                  CBillEditDlg::IDC_SAVE_NEW,  CBillEditDlg::IDC_PREVIEW, CBillEditDlg::IDC_CLEAR,
                                  CBillEditDlg::IDC_HISTORY};

// The section and key of the parcel-tracking page's host in the system settings.
constexpr const char16_t* kTrackingSection = u"OnlineServices";
constexpr const char16_t* kTrackingHostKey = u"TrackingPageHost";

} // namespace

// Refuses a second save while one is running. The right is checked here only for a plain save.
// TRUE means that the save was started, not that the bill was stored.
BOOL CBillEditDlg::OnSave()
{
    if (m_bSaving)
        return FALSE;
    const CString strDate = SaveDateText();
    if (!m_nPrintAfterSave && !m_nPreviewAfterSave && MainDlg() != nullptr) {
        const bool bNew = IsNewBillId(m_strBillId);
        // The right depends on bill type and state: a new purchase asks for 0401, a changed sale
        // for 0306.
        const char16_t* pszRight = IsSaleMode() ? (bNew ? u"0301" : u"0306") : (bNew ? u"0401" : u"0406");
        if (!MainDlg()->CheckRight(pszRight))
            return FALSE;
    }
    return StartSave(strDate);
}

// Copies only the names out of the grid, because the count needs nothing else; a row count of zero
// or less gives an empty list.
int CBillEditDlg::CountBillLines()
{
    const HWND grid = ItemGrid();
    const long rows = billcells::RowCount(grid);
    std::vector<BillSaveLine> lines(static_cast<std::size_t>(rows > 0 ? rows : 0));
    for (long r = 1; r <= rows; ++r)
        lines[static_cast<std::size_t>(r - 1)].strName = Text(grid, kColName, r);
    return billsave::CountNamedLines(lines);
}

void CBillEditDlg::OnImportClicked()
{
    OnImport();
}

void CBillEditDlg::OnTrackingChange()
{
    OnTrackingNumberChange();
}

// True while any bill dialog has a save between BeginSave and EndSave, not just this one.
bool CBillEditDlg::AnySaveRunning()
{
    return s_nSavesRunning.load() > 0;
}

// Takes the date from the picker once its window exists, otherwise from m_tmBillDate.
CString CBillEditDlg::SaveDateText()
{
    CTime date = m_tmBillDate;
    if (m_dtDate.m_hWnd)
        m_dtDate.GetTime(date);
    return m_sysBll.CTime2CString(date);
}

// Prepares the save on the window's thread, then runs it inline or on a worker. It returns TRUE
// either way; the outcome is dealt with in EndSave.
BOOL CBillEditDlg::StartSave(CString strDate)
{
    BeginSave(strDate);
    // Run inline, the save has been through EndSave, and so through the printing, by the time this
    // returns.
    if (m_nPrintAfterSave == 1 || m_nPreviewAfterSave == 1) {
        SaveBill(strDate);
        return TRUE;
    }
    // The worker gets the bare dialog pointer, so the dialog must stay alive until the worker has
    // posted EndSave, after which it uses no member.
    if (AfxBeginThread(&CBillEditDlg::SaveBillThreadProc, this) == nullptr)
        SaveBill(strDate); // no worker to be had: the save still runs, on this thread
    return TRUE;
}

// The exit code is 0 only for save result 1. An unchanged bill (2) and a bill stored without its
// delivery record (3) also end with 1.
UINT CBillEditDlg::SaveBillThreadProc(LPVOID pParam)
{
    auto* pDlg = static_cast<CBillEditDlg*>(pParam);
    return pDlg->SaveBill(pDlg->m_saveSnap.strDate) != 0 ? 0 : 1;
}

// Must run on the window's thread, once per save, with EndSave as its counterpart. The controls
// are locked before the snapshot is taken, so the user cannot edit a field between the reading and
// the requests.
void CBillEditDlg::BeginSave(const CString& strDate)
{
    UpdateData(TRUE);
    for (int id : kActionButtons)
        ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
    m_bSaving = true;
    ++s_nSavesRunning;
    m_saveStopStep = nullptr;
    LockForSave(true);
    m_saveSnap = TakeSaveSnapshot(strDate);
}

// Locks the header and the grid, or undoes exactly that lock.
void CBillEditDlg::LockForSave(bool bLock)
{
    if (bLock) {
        m_saveLocked.clear();
        for (int id : kLockedControls) {
            const HWND hCtrl = ::GetDlgItem(m_hWnd, id);
            // Only controls that were enabled are noted. A field that was already disabled before
            // the save therefore stays disabled after it.
            if (hCtrl != nullptr && ::IsWindowEnabled(hCtrl)) {
                ::EnableWindow(hCtrl, FALSE);
                m_saveLocked.push_back(hCtrl);
            }
        }
        return;
    }
    // The handles were kept from the start of the save, so each one is checked before use.
    for (HWND hCtrl : m_saveLocked)
        if (::IsWindow(hCtrl))
            ::EnableWindow(hCtrl, TRUE);
    m_saveLocked.clear();
}

// Reads everything the save needs from the controls, the grid and the main dialog's options into
// one value. It has to run on the window's thread; afterwards RunSave works with the snapshot and
// adds the resolved ids and records to it.
BillSaveSnapshot CBillEditDlg::TakeSaveSnapshot(const CString& strDate)
{
    UpdateData(TRUE);
    HidePopups();
    for (CCompSelectDlg* pPicker : {m_pAccountPicker, m_pSalesmanPicker})
        if (pPicker != nullptr && pPicker->m_hWnd)
            pPicker->ShowWindow(SW_HIDE);
    // Must come before the bill total, the due and the paid amounts are read below, or the
    // snapshot could hold figures from before the last edit.
    RecalcTotals(true);

    BillSaveSnapshot snap;
    snap.bSale = IsSaleMode();
    snap.strBillId = m_strBillId;
    snap.strDate = strDate;
    snap.strKind = m_strKind;
    snap.strOrderId = m_strOrderId;
    snap.strCourierCode = m_strCourierCode;
    snap.nPrintAfter = m_nPrintAfterSave;
    snap.nPreviewAfter = m_nPreviewAfterSave;
    const billlines::Decimals dec = billcells::DecimalsNow();
    snap.nCountDecimals = dec.nCount;
    snap.nPriceDecimals = dec.nPrice;
    snap.nMoneyDecimals = 2;
    if (g_pMainDlg != nullptr) {
        snap.bProdCode = g_pMainDlg->m_nIsProdCode != 0;
        snap.bCheckPrice = g_pMainDlg->m_nIsCheckPrice != 0;
    }

    auto text = [this](int nId) {
        CString strText;
        GetDlgItemText(nId, strText);
        return strText;
    };
    snap.strBillCode = text(IDC_CODE);
    snap.strRemark = text(IDC_REMARK);
    // A field that still shows its prompt counts as empty; otherwise the prompt would be stored as
    // the remark. The partner and the account are treated the same way.
    if (snap.strRemark == m_strRemarkPrompt)
        snap.strRemark.Empty();
    snap.strSalesman = text(IDC_SALESMAN);
    snap.strPartner = text(IDC_PARTNER);
    if (snap.strPartner == m_strPartnerPrompt)
        snap.strPartner.Empty();
    // Done after the comparison, since a cleaned text might no longer equal the prompt.
    CMVGetJsonData::CleanInputText(snap.strPartner);
    snap.strAccount = text(IDC_ACCOUNT);
    if (snap.strAccount == m_strAccountPrompt)
        snap.strAccount.Empty();
    snap.strTracking = text(IDC_TRACKING);
    snap.strCourier = text(IDC_COURIER);
    billsave::ReadHeaderAmounts(snap, BillTotal(), text(IDC_DUE), text(IDC_PAID));

    const HWND grid = ItemGrid();
    const long rows = billcells::RowCount(grid);
    // Unnamed rows are taken along too; RunSave skips them. Each line keeps its grid row, counted
    // from 1, so that a stop can put the cursor on the right cell.
    for (long r = 1; r <= rows; ++r) {
        BillSaveLine line;
        line.nRow = r;
        line.strName = Text(grid, kColName, r);
        line.strCode = Text(grid, kColCode, r);
        line.strRemark = Text(grid, kColRemark, r);
        line.strUnit = Text(grid, kColUnit, r);
        line.strCategory = Text(grid, kColCategory, r);
        line.strRate = Text(grid, kColRatio, r);
        line.strProductId = Text(grid, kColProductId, r);
        line.dListPrice = Number(grid, kColListPrice, r);
        line.dQty = Number(grid, kColQty, r);
        line.dAmount = Number(grid, kColAmount, r);
        line.dDiscountPct = Number(grid, kColRate, r);
        line.dPrice = Number(grid, kColPrice, r);
        line.dPurchasePrice = Number(grid, kColInPrice, r);
        snap.lines.push_back(line);
    }
    return snap;
}

// Runs the save and hands its result to EndSave on the window's thread. It returns 1 only for a
// result of 1, so a 0 can also stand for an unchanged bill or one stored without its delivery
// record.
int CBillEditDlg::SaveBill(CString strDate)
{
    // Called on its own (not through StartSave) on the window's thread: the save's start comes first.
    if (!m_bSaving && platform::IsGuiThread())
        BeginSave(strDate);
    int nResult = 0;
    // A standard exception becomes result 0, so the save still reaches EndSave and the controls
    // are unlocked.
    try {
        nResult = RunSave(m_saveSnap);
    } catch (const std::exception&) {
        CString strText;
        strText.Format(u"保存数据时，读取Json数据失败!%d", static_cast<int>(GetLastError()));
        ShowMessageBox(u"销售/进货单信息", strText, 96, 0, nullptr);
        nResult = 0;
    }
    // On a worker this is posted and may run after SaveBill has returned, hence the copy of
    // nResult. Steps posted earlier in the save come before it in the queue.
    OnScreen([this, nResult] { EndSave(nResult); });
    return nResult == 1 ? 1 : 0;
}

// Works through the checks, resolves names to ids, builds the records and sends the bill. Results:
// 0 stopped, 1 stored, 2 unchanged, 3 stored without its delivery record. A stop leaves its tip
// and focus change with StopWith, and EndSave carries them out once the fields are unlocked.
int CBillEditDlg::RunSave(BillSaveSnapshot& snap)
{
    using billsave::SaveStop;
    const HWND grid = ItemGrid();

    // A bill without lines stops at once. A wrong sign in the due or paid amount is held back
    // until the products have been checked, so a product problem is reported first.
    billsave::SaveCheck check = billsave::CheckLinesAndSigns(snap);
    if (check.stop == SaveStop::NoLines) {
        const CString strText = check.text;
        StopWith([this, grid, strText] {
            RECT rc{};
            ::GetWindowRect(grid, &rc);
            ShowSaveTip({rc.left + 120, rc.top + 40}, strText);
        });
        return 0;
    }
    // The product check belongs to the window's thread and its answer decides whether the save
    // goes on, so this step is waited for rather than posted.
    if (!OnScreenWait([this] { return CheckLineProducts(); }))
        return 0;
    if (check.Stopped()) {
        const int nId = check.stop == SaveStop::DueSign ? IDC_DUE : IDC_PAID;
        const CString strText = check.text;
        StopWith([this, nId, strText] {
            TipAtControl(nId, strText);
            FocusAndSelect(nId);
        });
        return 0;
    }

    if (!ResolveAccount(snap.strAccount, snap.strAccountId))
        return 0;
    check = billsave::CheckAccountAndPaid(snap);
    if (check.Stopped()) {
        // Only the place of the tip depends on the stop; the focus goes to the paid field in both
        // cases.
        const int nTipAt = check.stop == SaveStop::AccountMissing ? IDC_ACCOUNT : IDC_PAID;
        const CString strText = check.text;
        StopWith([this, nTipAt, strText] {
            TipAtControl(nTipAt, strText);
            FocusAndSelect(IDC_PAID);
        });
        return 0;
    }
    snap.strRatio = billsave::DiscountRatio(snap.strTotal, snap.strDue);

    check = billsave::CheckPurchasePrices(snap);
    // Asked in the middle of the run, because the answer decides whether the save continues.
    // Answer 2 stops it and selects the price of the reported row; any other answer goes on.
    if (check.Stopped() && ShowMessageBox(u"保存单据", check.text, 32, 4, nullptr) == 2) {
        const long nRow = check.nRow;
        StopWith([this, grid, nRow] {
            ::SetFocus(grid);
            SSSetActiveCell(grid, kColPrice, nRow);
            SSSetEditSel(grid, 0, -1);
        });
        return 0;
    }
    billsave::ZeroAmountsWithoutTotal(snap);

    CString strMsg;
    // Without a message the save stops with no tip of its own.
    if (!ResolvePartner(billsave::ArrearsFlag(snap), snap.strPartner, snap.strPartnerId, strMsg)) {
        if (!strMsg.IsEmpty())
            StopWith([this, strMsg] { TipAtControl(IDC_PARTNER, strMsg, 5000); });
        return 0;
    }

    // The snapshot is a member's value, so records are emptied before the loop appends one for
    // each named line.
    snap.records.clear();
    for (const BillSaveLine& line : snap.lines) {
        const billsave::LineTexts texts = billsave::CleanLine(line);
        if (texts.strName.IsEmpty())
            continue;
        const long nRow = line.nRow;
        // Comes before the product lookup, so a line with a bad quantity is not resolved; the
        // lines above it already have been.
        check = billsave::CheckQuantity(line, snap.nCountDecimals);
        if (check.Stopped()) {
            const CString strText = check.text;
            StopWith([this, grid, nRow, strText] {
                ::SetFocus(grid);
                SSSetActiveCell(grid, kColQty, nRow);
                RECT rcGrid{}, rcCell{};
                ::GetWindowRect(grid, &rcGrid);
                SSGetCellRect(grid, kColQty, nRow, &rcCell);
                // The cell rectangle is relative to the grid, so the grid's screen position is
                // added, and the tip points at 80 percent of the cell's width. With the grid at 50
                // and a cell from 200 to 300, x is 50 + 200 + 80 = 330.
                const LONG x = rcGrid.left + rcCell.left + static_cast<LONG>(0.8 * (rcCell.right - rcCell.left));
                ShowSaveTip({x, rcGrid.top + rcCell.top + 5}, strText);
                SSSetEditSel(grid, 0, 100);
                HighlightCurrentRow();
            });
            return 0;
        }
        CString strProductId, strUnitKind;
        CString strRate = billsave::LineRate(line, snap.nCountDecimals);
        strMsg.Empty();
        if (!ResolveProduct(snap.strPartner, snap.strPartnerId, texts.strName, texts.strCode, texts.strListPrice,
                            texts.strRemark, texts.strUnit, texts.strCategory, strProductId, strUnitKind, strMsg,
                            strRate)) {
            if (!strMsg.IsEmpty())
                StopWith([this, nRow, strMsg] {
                    ShowLineHint(kColName, nRow, strMsg);
                    FocusLineCell(kColName, nRow);
                });
            return 0;
        }
        // Posted without waiting, so row and ratio are captured by value. The grid shows the same
        // ratio that goes into the record below.
        OnScreen([grid, nRow, strRate] { billcells::SetText(grid, kColRatio, nRow, strRate); });
        snap.records.push_back(
            billsave::MakeRecord(line, strProductId, strUnitKind, strRate, snap.nCountDecimals, snap.nPriceDecimals));
    }

    if (!ResolveSalesman(snap.strSalesman, snap.strSalesmanId))
        return 0;

    // A bill that already has an id goes to SaveChangedBill; any result of it other than 1 or 2
    // counts as stopped.
    if (!IsNewBillId(snap.strBillId)) {
        const int nChanged = SaveChangedBill(snap);
        return nChanged == 1 ? 1 : nChanged == 2 ? 2 : 0;
    }

    return StoreNewBill(snap);
}

// Stores the bill first, because the delivery record needs the new id. The right is checked here
// as well, since OnSave skips its check for print and preview.
int CBillEditDlg::StoreNewBill(BillSaveSnapshot& snap)
{
    if (MainDlg() != nullptr && !MainDlg()->CheckRight(snap.bSale ? u"0301" : u"0401"))
        return 0;
    CString strNewId;
    if (!SendBillRequest(snap, strNewId))
        return 0;
    // Set before the delivery record is tried: on result 3 EndSave takes this id over, so the next
    // save changes the stored bill instead of adding a second one.
    snap.strBillId = strNewId;
    if (snap.bSale && !snap.strTracking.IsEmpty() && !WriteDeliveryRecord(snap, _wtoi(strNewId)))
        return 3;
    return 1;
}

// Picks one of four requests by sale or purchase and by new or existing bill. The argument order
// differs between them, and the purchase requests take no user or order id, so a new argument has
// to be placed in each call separately.
BOOL CBillEditDlg::SendBillRequest(const BillSaveSnapshot& snap, CString& strNewId)
{
    const billsave::BillRequestArgs a = billsave::RequestArgs(snap);
    const int nLines = a.lines.GetRowCount();
    CMVGetJsonData client;
    Json::Value reply;
    if (IsNewBillId(snap.strBillId))
        return snap.bSale
                   ? client.AddSaleBill(a.strDate, a.strCode, a.nKind, a.dBillAmt, a.dDiscAmt, a.dDisc, a.dPayAmt,
                                        a.strRemark, a.nCompanyId, a.nAcctId, a.nUserId, a.nSorderId, a.lines, nLines,
                                        strNewId, reply)
                   : client.AddPurchaseBill(a.strDate, a.nKind, a.dBillAmt, a.dDiscAmt, a.dDisc, a.dPayAmt, a.strRemark,
                                            a.nCompanyId, a.nAcctId, a.strCode, a.lines, nLines, strNewId, reply);
    const int nId = _wtoi(snap.strBillId);
    return snap.bSale ? client.UpdateSaleBill(nId, a.strCode, a.strDate, a.nKind, a.dBillAmt, a.dDiscAmt, a.dDisc,
                                              a.dPayAmt, a.strRemark, a.nCompanyId, a.nAcctId, a.nUserId, a.nSorderId,
                                              a.lines, nLines, strNewId, reply)
                      : client.UpdatePurchaseBill(nId, a.strDate, a.nKind, a.dBillAmt, a.dDiscAmt, a.dDisc, a.dPayAmt,
                                                  a.strRemark, a.nCompanyId, a.nAcctId, a.strCode, a.lines, nLines,
                                                  strNewId, reply);
}

// Gathers the partner's mobile number, the shop's telephone and the tracking address for the
// delivery record. FALSE does not undo the bill, which is already stored; StoreNewBill turns it
// into result 3.
BOOL CBillEditDlg::WriteDeliveryRecord(const BillSaveSnapshot& snap, int nBillId)
{
    CMVGetJsonData client;
    Json::Value partner;
    // The id is only tested for presence, as proof that the partner was found; the request itself
    // carries the name and the mobile number.
    if (!client.ReadRecord(u"companies", 0, snap.strPartner, u"id,mobile", partner) || !partner.isObject() ||
        partner.empty() || JsonMember(partner, "id").isNull())
        return FALSE;
    const CString strMobile = JsonText(JsonMember(partner, "mobile"));
    Json::Value shop;
    if (!client.ReadShopInfo(shop))
        return FALSE;
    // An empty shop record only leaves the telephone blank, whereas a failed read above gives up
    // the delivery record.
    const CString strTel = shop.isObject() && !shop.empty() ? JsonText(JsonMember(shop, "tel")) : CString();
    const CString strUrl = billsave::TrackingAddress(
        host::ReadSystemSetting(kTrackingSection, kTrackingHostKey, u"", 256), snap.strCourierCode, snap.strTracking);
    Json::Value reply;
    return client.AddExpress(nBillId, snap.strTracking, snap.strCourier, snap.strPartner, strMobile, strTel, u"",
                             strUrl, 0, nullptr, 0, reply);
}

// Closes every save on the window's thread: it unlocks the fields, brings the page into the state
// that fits the result, and resets what BeginSave and the print request had set.
void CBillEditDlg::EndSave(int nResult)
{
    const BillSaveSnapshot& snap = m_saveSnap;
    LockForSave(false);
    const bool bPrint = m_nPrintAfterSave == 1;
    const bool bPreview = m_nPreviewAfterSave == 1;
    switch (nResult) {
    case 1: {
        const int nId = _wtoi(snap.strBillId);
        if (nId >= 0) {
            m_strBillId = billcells::IdText(nId);
            m_bLinesChanged = 0;
            m_bHeaderChanged = 0;
        }
        RestoreButtons();
        m_strBillCode.Empty();
        m_strBillId.Empty();
        if (bPreview)
            PrintBill(4);
        if (bPrint)
            PrintBill(2);
        LoadBill();
        if (const HWND grid = ItemGrid()) {
            // The cursor goes to the first row, in the code column if product codes were switched
            // on when the snapshot was taken, otherwise in the name column.
            SSSetActiveCell(grid, snap.bProdCode ? kColCode : kColName, 1);
            HighlightCurrentRow();
        }
        break;
    }
    case 2: // unchanged: printed when asked; a plain save goes on to a new bill
        if (bPreview)
            PrintBill(4);
        if (bPrint)
            PrintBill(2);
        RestoreButtons();
        // After a print or preview the unchanged bill stays open.
        if (!bPrint && !bPreview) {
            m_strBillCode.Empty();
            m_strBillId.Empty();
            LoadBill();
        }
        break;
    case 3: // stored without its delivery record: the screen holds the stored bill, so a new save changes it
        m_strBillId = snap.strBillId;
        m_bLinesChanged = 0;
        m_bHeaderChanged = 0;
        LoadBill();
        RestoreButtons();
        break;
    default:
        RestoreButtons();
        // What the stop shows comes after the lock is off: a locked field takes no focus.
        if (m_saveStopStep)
            m_saveStopStep();
        break;
    }
    m_saveStopStep = nullptr;
    // Left set, the next plain save would print a bill nobody asked to print.
    m_nPrintAfterSave = 0;
    m_nPreviewAfterSave = 0;
    // Cleared only after printing, loading and the stop step, so OnSave refuses a new save while
    // any of them is still running.
    m_bSaving = false;
    --s_nSavesRunning;
}

// Runs a step at once on the window's thread, otherwise posts a heap copy of it. The caller does
// not wait, so a step must capture by value whatever local data it uses.
void CBillEditDlg::OnScreen(std::function<void()> step)
{
    if (platform::IsGuiThread()) {
        step();
        return;
    }
    auto* pStep = new std::function<void()>(std::move(step));
    // Once posted, the copy belongs to OnSaveStep; if the post fails nobody else would free it.
    if (!::PostMessage(m_hWnd, WM_SAVE_STEP, 0, reinterpret_cast<LPARAM>(pStep)))
        delete pStep;
}

// Only stores the step; a later call replaces an earlier one. There is no lock: the save writes it
// before it posts EndSave, and EndSave reads it after that.
void CBillEditDlg::StopWith(std::function<void()> step)
{
    m_saveStopStep = std::move(step);
}

// The counterpart of OnScreen for steps whose answer is needed. The lambda writes to a local by
// reference, so this relies on SendToGuiThread returning only when the step is done.
bool CBillEditDlg::OnScreenWait(const std::function<bool()>& step)
{
    if (platform::IsGuiThread())
        return step();
    bool bResult = false;
    platform::SendToGuiThread([&] { bResult = step(); });
    return bResult;
}

LRESULT CBillEditDlg::OnSaveStep(WPARAM, LPARAM lParam)
{
    // Takes over the copy made in OnScreen, so it is freed on return and also when the step
    // throws.
    std::unique_ptr<std::function<void()>> step(reinterpret_cast<std::function<void()>*>(lParam));
    if (step && *step)
        (*step)();
    return 0;
}

// Expects screen coordinates and creates the tooltip window on first use; nMs is the time until
// the tip closes by itself.
void CBillEditDlg::ShowSaveTip(POINT at, const CString& strText, DWORD nMs)
{
    if (!m_tooltip.m_hWnd)
        m_tooltip.Create(this);
    m_tooltip.SetDirection(16);
    m_tooltip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, nMs);
    m_tooltip.ShowHelpTooltip(&at, strText);
}

void CBillEditDlg::TipAtControl(int nId, const CString& strText, DWORD nMs)
{
    // Starts zeroed, so a missing control puts the tip at (20, 0) rather than at a random place.
    RECT rc{};
    ::GetWindowRect(::GetDlgItem(m_hWnd, nId), &rc);
    ShowSaveTip({rc.left + 20, rc.top}, strText, nMs);
}

// Selects the whole text, so that typing replaces the rejected value. The control must be enabled
// by then, which is why the save calls this from a stop step.
void CBillEditDlg::FocusAndSelect(int nId)
{
    const HWND hEdit = ::GetDlgItem(m_hWnd, nId);
    ::SetFocus(hEdit);
    ::SendMessage(hEdit, EM_SETSEL, 0, -1);
}
