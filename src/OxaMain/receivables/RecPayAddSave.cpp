// CRecPayAdd: starting a new bill or loading a saved one, the save with its
// checks (partner, rows, accounts made on the way), the change snapshot that
// keeps an unchanged bill from being sent again, and the rights that open a
// saved bill for viewing only. Everything waits for its reply on the window's
// thread; the plain rules are in RecPayRules.h.
#include "receivables/RecPayAdd.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/PageSteps.h"
#include "framework/StoredDate.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "receivables/RecPayRules.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>

#include <platform/CRuntime.h>
#include <platform/Profile.h>
#include <platform/kits/Grid.h>

namespace {

constexpr const char16_t* kNumberFormat = u"单据编号: %s ";
constexpr const char16_t* kViewOnly = u"没有单据修改权限，只能以查看状态打开";
constexpr const char16_t* kNoAccount = u"结算账户不可为空";
constexpr const char16_t* kReservedClash = u"与系统默认结算账户冲突，请重新输入！";
// These are the names under which ShowFieldTip looks up the user's setting, so a changed text
// would no longer find a stored choice.
constexpr const char16_t* kPartnerTipKey = u"IDC_COMPANY_EDIT";
constexpr const char16_t* kCellTipKey = u"IDC_CUST_BILLCODE";

// Names the default settlement accounts of the card terminals use: a new account may not take them.
bool IsReservedAccountName(const CString& strName)
{
    return strName == u"拉卡拉" || strName == u"杰博实" || strName == u"新大陆";
}

// Without a main host the right counts as held. ApplyEditRights asks this one when a bill is
// opened, while MayAct guards the actual save.
bool HoldsRight(const CString& strCode)
{
    return g_pMainDlg == nullptr || g_pMainDlg->HasRight(strCode);
}

bool MayAct(const CString& strCode)
{
    return g_pMainDlg == nullptr || g_pMainDlg->CheckRight(strCode);
}

// Loading, checking and saving take their decimals from here, so an amount is rounded for the save
// as finely as it was shown. Without a main host it is 2.
int MoneyDecimals()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_nMoneyDecimals : 2;
}

// The print and preview requests end with the save that read them, however it ends.
struct ClearOnExit {
    // References to the window's own flags: they stay readable all through the save and are
    // cleared on each return path, so a refused save cannot leave a print request for the next
    // one.
    bool& bPrint;
    bool& bPreview;
    ~ClearOnExit()
    {
        bPrint = false;
        bPreview = false;
    }
};

} // namespace

// An empty m_strBillNumber starts a new bill; otherwise the saved bill named by m_strBillMark is
// read. The two must therefore be emptied together, as SaveBill does before it calls this. FALSE
// means that a request failed.
BOOL CRecPayAdd::LoadBill()
{
    const recpay::BillKind& kind = recpay::KindOf(m_bReceipt);
    RefreshHeader();
    const HWND grid = AccountGrid();
    const HWND total = TotalGrid();
    SSSetMaxRows(grid, m_nRowCount);
    if (m_strBillNumber.IsEmpty())
        ::ShowWindow(grid, SW_HIDE);
    // Cleared after the row count is set, so that the range covers all rows the grid now has and
    // nothing of the previous bill remains.
    SSClearDataRange(grid, 1, 1, SSGetMaxCols(grid), SSGetMaxRows(grid));
    SSClearDataRange(total, 1, 1, SSGetMaxCols(total), 1);

    CSysBLL sys;
    CMVGetJsonData client;
    if (m_strBillNumber.IsEmpty()) {
        CString strCode;
        if (!client.PrepareBillCode(kind.pszCode, sys.CTime2CString(m_tmBillDate), strCode))
            return FALSE;
        m_strBillNumber = strCode;
        // The edit writes its cue over what it shows: the partner name goes back in after it.
        const bool bWasOwn = m_bOwnWrite;
        m_bOwnWrite = true;
        m_edPartner.SetTips(kind.pszPartnerCue);
        if (!m_strPartnerPreset.IsEmpty())
            m_edPartner.SetWindowText(m_strPartnerPreset);
        // The former value is put back instead of false, so a caller that had already set the flag
        // keeps it.
        m_bOwnWrite = bWasOwn;
        // A new bill counts as loaded with its own date and number; otherwise these fields would
        // still describe the bill shown before.
        m_strPrevDate = sys.CTime2CString(m_tmBillDate);
        m_strLoadedDate = m_strPrevDate;
        m_strLoadedNumber = m_strBillNumber;
        CString strLabel;
        strLabel.Format(kNumberFormat, m_strBillNumber.GetString());
        m_lblBillNumber.SetWindowText(strLabel);
        // The header refresh has just shown the preset partner's balance: a bill
        // opened for a partner shows it, as does the next bill after a save.
        if (m_strPartnerPreset.IsEmpty())
            m_btnBalance.SetWindowText(u"");
        m_edRemark.SetWindowText(u"");
        m_strRemark.Empty();
        ::ShowWindow(grid, SW_SHOW);
        // ApplyEditRights judges the rights only while the state is 0. Without this reset a bill
        // opened after a view-only one would stay locked.
        m_nAccessState = 0;
        ApplyEditRights();
        RepaintBillNumber();
        return TRUE;
    }

    Json::Value reply;
    if (!client.ReadPayment(kind.nProjectId, m_strBillMark, reply))
        return FALSE;
    // The field order is taken from the reply and not assumed; a field that is not found gets a
    // negative index, which the cell lambda turns into a null value.
    const CString strFields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
    const int nAcctId = CMVGetJsonData::GetFieldIndex(strFields, u"acct_id");
    const int nAcctName = CMVGetJsonData::GetFieldIndex(strFields, u"acct_name");
    const int nAmt = CMVGetJsonData::GetFieldIndex(strFields, u"amt");
    const int nRemark = CMVGetJsonData::GetFieldIndex(strFields, u"remark");
    const int nDate = CMVGetJsonData::GetFieldIndex(strFields, u"opt_on");
    const int nCode = CMVGetJsonData::GetFieldIndex(strFields, u"code");
    auto cell = [](const Json::Value& row, int at) -> const Json::Value& {
        // Static because a reference is returned: a local null value would be gone by the time the
        // caller reads it.
        static const Json::Value none;
        return at >= 0 && row.isArray() && static_cast<Json::ArrayIndex>(at) < row.size()
                   ? row[static_cast<Json::ArrayIndex>(at)]
                   : none;
    };
    const int nDec = MoneyDecimals();
    double dTotal = 0;
    const Json::Value& rows = JsonMember(reply, "rows");
    // The reply has no separate header here: each row carries the bill's date, number and remark,
    // so these are set again on each pass and the last row's values stay. With no rows the members
    // keep what they held.
    for (Json::ArrayIndex i = 0; rows.isArray() && i < rows.size(); ++i) {
        const Json::Value& row = rows[i];
        const long r = static_cast<long>(i) + 1;
        // The grid grows with the bill: with 10 rows set and 12 received, row 11 raises the count
        // to 11 and row 12 to 12. The larger m_nRowCount stays in force for the bills loaded
        // later.
        if (r > m_nRowCount) {
            m_nRowCount = static_cast<int>(r);
            SSSetMaxRows(grid, m_nRowCount);
        }
        const int nId = JsonInt(cell(row, nAcctId));
        CString strId;
        strId.Format(u"%d", nId);
        SSSetData(grid, recpay::kColId, r, strId);
        SSSetData(grid, recpay::kColName, r, JsonText(cell(row, nAcctName)));
        const double dAmt = JsonReal(cell(row, nAmt));
        SSSetData(grid, recpay::kColAmount, r, CUtils::FormatNumber(dAmt, nDec));
        SSSetData(grid, recpay::kColRemark, r, JsonText(cell(row, nRemark)));
        const CString strDate = JsonText(cell(row, nDate));
        m_strPrevDate = strDate;
        m_strLoadedDate = strDate;
        m_strBillNumber = JsonText(cell(row, nCode));
        m_strLoadedNumber = m_strBillNumber;
        // The stored date with its own year: a bill after 2038 keeps its date.
        m_tmBillDate = storeddate::DateFromStoredText(strDate);
        m_strRemark = JsonText(cell(row, nRemark));
        CString strLabel;
        strLabel.Format(kNumberFormat, m_strBillNumber.GetString());
        m_lblBillNumber.SetWindowText(strLabel);
        // The amounts are added unrounded and formatted once after the loop, so rounding in the
        // single rows does not add up.
        dTotal += dAmt;

        CString strName = CUtils::GetCellText(grid, recpay::kColName, r);
        CMVGetJsonData::CleanInputText(strName);
        if (!strName.IsEmpty()) {
            Json::Value account;
            // The payment holds only the account's id and name; bank name and code come from the
            // account record, with one request per named row. A failure leaves the rows below this
            // one unfilled.
            if (!client.ReadRecord(u"accts", nId, strName, u"name,bank_name,bank_code", account))
                return FALSE;
            SSSetData(grid, recpay::kColBankName, r, JsonText(JsonMember(account, "bank_name")));
            SSSetData(grid, recpay::kColBankCode, r, JsonText(JsonMember(account, "bank_code")));
        }
    }
    SSSetData(total, 4, 1, CUtils::FormatNumber(dTotal, nDec));
    m_edRemark.SetWindowText(m_strRemark);
    if (m_dtDate.GetSafeHwnd() != nullptr)
        m_dtDate.SetTime(m_tmBillDate);
    m_nAccessState = 0;
    ApplyEditRights();
    RepaintBillNumber();
    return TRUE;
}

// The order matters: the rights and the partner come first, then the rows, then the write, then
// printing from the screen, and last LoadBill, which clears the screen for the next bill. TRUE
// means that the bill is stored or was found unchanged; the result of the final LoadBill does not
// count.
BOOL CRecPayAdd::SaveBill()
{
    ClearOnExit clear{m_bPrintAfterSave, m_bPreviewAfterSave};
    const recpay::BillKind& kind = recpay::KindOf(m_bReceipt);
    // Only adding is checked here. The right to change a saved bill is asked for further down,
    // once the bill is known to differ, so that an unchanged one can be printed without it.
    if (m_strBillMark.IsEmpty() && !MayAct(kind.pszAddRight))
        return FALSE;

    // The id counts only for the name the partner box shows (another name typed or picked drops it).
    ForgetPartnerUnlessShown();
    const CString strName = ShownPartner();
    // Shows the tip near the lower left corner of the partner box, puts the focus there and
    // returns FALSE, so that a caller can return its result directly.
    auto refusePartner = [&](const CString& strText) {
        RECT rc{};
        ::GetWindowRect(m_edPartner.GetSafeHwnd(), &rc);
        ShowFieldTip(strText, kPartnerTipKey, IDC_PARTNER, {rc.left + 10, rc.bottom - 10});
        m_edPartner.SetFocus();
        return FALSE;
    };
    if (strName.IsEmpty())
        return refusePartner(m_bReceipt ? u"请输入客户名称！" : u"请输入供应商名称！");

    CSysBLL sys;
    CMVGetJsonData client;
    // A negative result is a failed request and 0 means that no such name exists. Both kinds are
    // searched, whichever bill this is, so a supplier's name typed on a receipt is not created a
    // second time as a customer but refused by the type check below.
    const int nAsCustomer = client.FindCompanyByName(1, strName, kind.nPartnerType);
    if (nAsCustomer < 0)
        return FALSE;
    const int nAsSupplier = client.FindCompanyByName(2, strName, kind.nPartnerType);
    if (nAsSupplier < 0)
        return FALSE;
    if (nAsCustomer == 0 && nAsSupplier == 0) {
        CString strPinyin, strFor = strName;
        sys.GetFirstPY(strFor, strPinyin);
        Json::Value made;
        if (!client.AddCompany(kind.nPartnerType, strName, strPinyin, u"", u"", u"", u"", u"", u"", u"", u"", u"0", u"",
                               made))
            return FALSE;
        // The new partner's id is taken over at once, because the record read that follows uses it
        // together with the name.
        m_strPartnerId.Format(u"%d", JsonInt(JsonMember(made, "id")));
        m_strBalancePartner = strName;
    }
    Json::Value partner;
    if (!client.ReadRecord(u"companies", _wtoi(m_strPartnerId.GetString()), strName, u"id,tye,is_sys", partner))
        return FALSE;
    const int nPartnerId = JsonInt(JsonMember(partner, "id"));
    const int nPartnerType = JsonInt(JsonMember(partner, "tye"));
    // A receipt needs a partner with tye 1 and a payment one with tye 2; system partners are
    // refused for both. A payment to a partner with tye 1 ends with the non-supplier tip.
    if (nPartnerId > 0) {
        CString strTip;
        if (JsonInt(JsonMember(partner, "is_sys")) == 1)
            strTip.Format(m_bReceipt ? u"往来单位[%s]为系统数据，无法进行收款登记"
                                     : u"往来单位[%s]为系统数据，无法进行付款登记",
                          strName.GetString());
        else if (m_bReceipt && nPartnerType != 1)
            strTip.Format(u"往来单位[%s]为非客户对象，无法进行收款登记", strName.GetString());
        else if (!m_bReceipt && nPartnerType != 2)
            strTip.Format(u"往来单位[%s]为非供应商对象，无法进行付款登记", strName.GetString());
        if (!strTip.IsEmpty())
            return refusePartner(strTip);
    }

    recpay::BillHeader header;
    header.nProjectId = kind.nProjectId;
    header.strDate = sys.CTime2CString(m_tmBillDate);
    header.nCompanyId = nPartnerId > 0 ? nPartnerId : 0;
    m_edRemark.GetWindowText(header.strRemark);
    // Cleaned before use, so the comparison with the stored bill and the write both work with the
    // same text.
    CMVGetJsonData::CleanInputText(header.strRemark);

    // This can create accounts, so it comes after the partner checks: a refused partner leaves no
    // new accounts behind.
    TextRowTable items;
    if (!CollectSaveRows(items))
        return FALSE;

    // The next bill is for the same partner, by the name the box shows.
    auto keepPartner = [&] {
        m_strPartnerPreset = strName;
        m_strBalancePartner = strName;
        m_strPartnerId.Format(u"%d", header.nCompanyId);
    };
    Json::Value reply;
    if (m_strBillMark.IsEmpty()) {
        // A new bill is sent without a number; the one that counts comes back in the reply.
        if (!client.WritePayment(header.strDate, header.nProjectId, u"", header.strRemark, header.nCompanyId, items,
                                 items.GetRowCount(), reply))
            return FALSE;
    } else {
        header.strCode = m_strBillNumber;
        CString strCompanyId;
        strCompanyId.Format(u"%d", header.nCompanyId);
        const Json::Value snapshot = BuildChangeSnapshot(header.strDate, header.nProjectId, header.strCode,
                                                         header.strRemark, strCompanyId, items, items.GetRowCount());
        Json::Value stored;
        // The bill is read again instead of being compared with what was loaded, so the check is
        // made against what is stored now.
        if (!client.ReadPayment(kind.nProjectId, m_strBillMark, stored))
            return FALSE;
        // Only 1 means unchanged; any other result goes on to the update.
        if (IsBillUnchanged(snapshot, stored) == 1) {
            keepPartner();
            if (m_bPreviewAfterSave)
                PrintBill(4);
            if (m_bPrintAfterSave)
                PrintBill(2);
            // An unchanged bill that was previewed or printed stays open with its mark; without
            // either the screen goes on to a new bill. After a real write it goes on to a new bill
            // in both cases.
            if (!m_bPreviewAfterSave && !m_bPrintAfterSave) {
                m_strBillMark.Empty();
                m_strBillNumber.Empty();
                LoadBill();
            }
            return TRUE;
        }
        if (!MayAct(kind.pszChangeRight))
            return FALSE;
        if (!client.UpdatePayment(m_strBillMark, header.strDate, header.nProjectId, header.strCode, header.strRemark,
                                  header.nCompanyId, items, items.GetRowCount(), reply))
            return FALSE;
    }
    keepPartner();
    // Set before printing, since PrintBill takes the number from the label, and the label of a new
    // bill still shows the proposed one.
    m_strBillNumber = JsonText(JsonMember(reply, "code"));
    if (m_bPreviewAfterSave) {
        m_lblBillNumber.SetWindowText(m_strBillNumber);
        PrintBill(4);
    }
    if (m_bPrintAfterSave) {
        m_lblBillNumber.SetWindowText(m_strBillNumber);
        PrintBill(2);
    }
    // Both are emptied: the missing number makes LoadBill start a new bill, and the missing mark
    // makes ApplyEditRights ask for the add right.
    m_strBillMark.Empty();
    m_strBillNumber.Empty();
    LoadBill();
    return TRUE;
}

// Fills items with one pair of account id and amount text per row. On every failure items is left
// empty, so no half-collected bill can be sent.
BOOL CRecPayAdd::CollectSaveRows(TextRowTable& items)
{
    items.RemoveAll();
    const HWND grid = AccountGrid();
    // All rows are checked before the first request, so an error in a lower row does not leave
    // accounts created for the rows above it.
    const recpay::RowCollection collected = recpay::CollectRows(ReadAccountRows(), AccountRowsShown(), MoneyDecimals());
    if (collected.refusal != recpay::RowRefusal::None) {
        const bool bNoAccount = collected.refusal == recpay::RowRefusal::EmptyAccount;
        const long nCol = bNoAccount ? recpay::kColName : recpay::kColAmount;
        RECT rcGrid{}, rcCell{};
        ::GetWindowRect(grid, &rcGrid);
        // The cell's rectangle is relative to the grid, while the tip needs screen positions. A
        // grid at 100, 200 and a cell with left 50 and bottom 60 put the tip at 160, 254.
        SSGetCellRect(grid, nCol, collected.nRow, &rcCell);
        const CString strTip = bNoAccount ? CString(kNoAccount)
                               : collected.refusal == recpay::RowRefusal::AmountTooLarge
                                   ? CString(m_bReceipt ? u"收款金额超出范围，每行须小于10,000,000,000.00"
                                                        : u"付款金额超出范围，每行须小于10,000,000,000.00")
                                   : CString(m_bReceipt ? u"收款金额不可为空" : u"付款金额不可为空");
        ShowFieldTip(strTip,
                     kCellTipKey, IDC_ACCOUNT_GRID, {rcGrid.left + rcCell.left + 10, rcGrid.top + rcCell.bottom - 6});
        ::SetFocus(grid);
        SSSetActiveCell(grid, nCol, collected.nRow);
        return FALSE;
    }

    CSysBLL sys;
    CMVGetJsonData client;
    for (const recpay::CollectedRow& row : collected.rows) {
        CString strId;
        // Negative is a failed request, 1 an existing account; any other result leads to a new
        // one. The search runs row by row, after the accounts of the rows above have been made, so
        // a new name used twice can be found the second time.
        const int nFound = client.FindAccountByName(row.strName);
        if (nFound < 0) {
            items.RemoveAll();
            return FALSE;
        }
        if (nFound == 1) {
            Json::Value account;
            if (!client.ReadRecord(u"accts", 0, row.strName, u"id", account)) {
                items.RemoveAll();
                return FALSE;
            }
            strId.Format(u"%d", JsonInt(JsonMember(account, "id")));
        } else {
            // Tested only for names that were not found: a stored account with one of these names
            // can still be used.
            if (IsReservedAccountName(row.strName)) {
                ShowMessageBox(u"", kReservedClash, 64, 0, nullptr);
                items.RemoveAll();
                return FALSE;
            }
            CString strPinyin, strFor = row.strName;
            sys.GetFirstPY(strFor, strPinyin);
            Json::Value made;
            // The account is stored at once and is not taken back if a later row or the bill
            // itself fails; the next try then looks it up by name.
            if (!client.AddAccount(row.strName, strPinyin, u"", row.strBankCode, 0, made)) {
                items.RemoveAll();
                return FALSE;
            }
            strId.Format(u"%d", JsonInt(JsonMember(made, "id")));
        }
        // nRow is the row's place in the grid, not its index in the collected list, so the id
        // lands beside the right name.
        SSSetData(grid, recpay::kColId, row.nRow, strId);
        items.AddRow({strId, recpay::RoundedAmountText(wcstod(row.strAmount.GetString(), nullptr), MoneyDecimals())});
    }
    return TRUE;
}

// Must be given the same values that UpdatePayment would send, or the comparison says nothing
// about the write. The partner id comes as text and is turned back into a number; text that is no
// number gives 0.
Json::Value CRecPayAdd::BuildChangeSnapshot(CString strDate, int nProjectId, CString strCode, CString strRemark,
                                            CString strPartnerId, const TextRowTable& rows, int nRows)
{
    recpay::BillHeader header;
    header.strDate = strDate;
    header.nProjectId = nProjectId;
    header.strCode = strCode;
    header.strRemark = strRemark;
    header.nCompanyId = _wtoi(strPartnerId.GetString());
    return recpay::ChangeSnapshot(g_pMainDlg != nullptr ? g_pMainDlg->GetSid() : CString(), header, rows, nRows);
}

int CRecPayAdd::IsBillUnchanged(const Json::Value& snapshot, const Json::Value& stored)
{
    return recpay::CompareWithStored(snapshot, stored);
}

// State 0 means not judged yet. Without the needed right a new bill gets 4 and a saved one 3; only
// 3 locks the controls. With state 4 the screen stays open, and SaveBill's own check of the add
// right decides.
void CRecPayAdd::ApplyEditRights()
{
    const recpay::BillKind& kind = recpay::KindOf(m_bReceipt);
    if (m_nAccessState == 0) {
        const bool bNew = m_strBillMark.IsEmpty();
        if (!HoldsRight(bNew ? kind.pszAddRight : kind.pszChangeRight))
            m_nAccessState = bNew ? 4 : 3;
    }
    const bool bViewOnly = m_nAccessState == 3;
    // Called with false as well, so that the controls locked for an earlier bill open again. It
    // must run before the loop below, which enables some of the controls once more.
    pagesteps::SetChildrenViewOnly(m_hWnd, bViewOnly);
    if (CWnd* pState = GetDlgItem(IDC_VIEW_STATE)) {
        if (bViewOnly)
            pState->SetWindowText(kViewOnly);
        pState->ShowWindow(bViewOnly ? SW_SHOW : SW_HIDE);
    }
    // A bill for viewing can still be previewed and printed.
    for (int nId : {IDC_VIEW_STATE, IDC_TITLE, IDC_PREVIEW, IDC_PRINT, IDC_TEMPLATES})
        if (const HWND hItem = ::GetDlgItem(m_hWnd, nId))
            ::EnableWindow(hItem, TRUE);
}

// Only shows the message: when tips are turned off or the tooltip window is missing, nothing
// appears, and the caller has to refuse the save by itself. pt is in screen coordinates.
void CRecPayAdd::ShowFieldTip(CString strText, CString strKey, int nCtrlId, POINT pt)
{
    if (m_tooltip.GetSafeHwnd() == nullptr)
        return;
    m_tooltip.SetDirection(0);
    CString strIni = m_wts.GetWorkPath(FALSE);
    strIni += u"\\UserCfg\\SysSetting.ini";
    // A key missing from the file counts as 1, so a tip appears until the setting holds another
    // value.
    if (::GetPrivateProfileInt(u"SHOWTOOLTIP", strKey, 1, strIni) != 1)
        return;
    m_tooltip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, 3000);
    m_tooltip.SetCallbackHyperlink(m_hWnd, 1005, nCtrlId);
    m_tooltip.ShowHelpTooltip(&pt, strText);
}

void CRecPayAdd::RepaintBillNumber()
{
    for (int nId : {IDC_BILL_NUMBER, IDC_PARTNER_LABEL}) {
        const HWND hItem = ::GetDlgItem(m_hWnd, nId);
        if (hItem == nullptr)
            continue;
        RECT rc{};
        ::GetWindowRect(hItem, &rc);
        // GetWindowRect gives screen coordinates, but InvalidateRect expects those of this
        // window's client area; without the conversion the wrong area would be repainted.
        ScreenToClient(&rc);
        InvalidateRect(&rc, FALSE);
    }
}
