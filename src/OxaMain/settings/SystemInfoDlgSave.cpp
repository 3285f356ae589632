// CSystemInfoDlg: the clicks, the decimal places rule, the saves of both modes
// and starting with the desktop session.
#include "settings/SystemInfoDlg.h"

#include "client/LocalService.h"
#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>

#include <platform/AutoStart.h>
#include <platform/Profile.h>

namespace {

// Turns clicks on the settings page into control state and, on save, into writes to the service.
// Each click handler first refuses users who are not administrators. Ticks and radios only change
// the page until a save picks them up, while the auto start box acts at once. Saving branches on
// the page's mode: shop details go out in one request, options as one keyed request each, followed
// by a local ini value. The main dialog is refreshed only after the writes succeeded.
struct OptionValue {
    const char16_t* key;
    const char16_t* remark;
};

// EditText compares the mail field with this text, so a hint left standing there counts as no
// address.
const char16_t* const kMailHint = u"设置后可以通过邮箱找回密码";

CString Flag(BOOL on)
{
    return on ? CString(u"1") : CString(u"0");
}

} // namespace

// The symbol box is toggled through its own member with the BST_ values; other ids are looked up
// and toggled only if the control is a CGrapChexBox. An id of another kind is ignored.
void CSystemInfoDlg::OnCheck(UINT nID)
{
    if (!IsAdmin()) {
        Notice(kNotAdmin, 0);
        return;
    }
    if (nID == IDC_SYMBOL) {
        m_chkSymbol.SetCheck(m_chkSymbol.GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        return;
    }
    if (auto* check = dynamic_cast<CGrapChexBox*>(GetDlgItem(nID)))
        check->SetCheck(check->GetCheck() ? 0 : 1);
}

// The caption of the chosen radio is itself the value that SaveShopInfo sends, so rewording a
// caption changes what is stored.
void CSystemInfoDlg::OnModeRadio(UINT nID)
{
    if (!IsAdmin()) {
        Notice(kNotAdmin, 0);
        return;
    }
    SelectMode(static_cast<int>(nID));
    GetDlgItemText(static_cast<int>(nID), m_strBusinessMode);
}

// The two radios are set by hand as a pair, so one click always clears the other. SaveOptions
// later reads only m_radExit.
void CSystemInfoDlg::OnCloseRadio(UINT nID)
{
    if (!IsAdmin()) {
        Notice(kNotAdmin, 0);
        return;
    }
    m_radToTray.SetRadio(nID == IDC_TO_TRAY ? 1 : 0);
    m_radExit.SetRadio(nID == IDC_EXIT ? 1 : 0);
}

void CSystemInfoDlg::OnAutoStart()
{
    if (!IsAdmin()) {
        Notice(kNotAdmin, 0);
        return;
    }
    const int on = m_chkAutoStart.GetCheck() ? 0 : 1;
    m_chkAutoStart.SetCheck(on);
    SetAutoStart(on);
}

void CSystemInfoDlg::OnSave()
{
    if (!IsAdmin()) {
        Notice(kNotAdmin, 0);
        return;
    }
    SaveSettings();
}

BOOL CSystemInfoDlg::IsAutoStart()
{
    // Only the entry's name is asked for; the program path stored with it is not compared here.
    return platform::HasAutoStartEntry(kAutoStartName) ? TRUE : FALSE;
}

void CSystemInfoDlg::SetAutoStart(BOOL bOn)
{
    // Failures are not reported, as with the registry.
    if (bOn)
        platform::WriteAutoStartEntry(kAutoStartName, g_strWorkPath + u"\\OxaMain");
    else
        platform::RemoveAutoStartEntry(kAutoStartName);
}

// Asks before the number of places drops below the baseline. List index plus nFirstValue gives the
// places: with nFirstValue 2 and a baseline of 4, index 1 means 3, so the question comes. Yes
// makes 3 the new baseline, and choosing 3 again is not questioned. Raising the number never asks
// and leaves the baseline alone.
void CSystemInfoDlg::ApplyDecimalRule(CSkinComboBox& list, int& nBaseline, int nFirstValue, int nSessionValue,
                                      const char16_t* question)
{
    if (!IsAdmin())
        return;
    const int selected = list.GetCurSel();
    if (selected < 0)
        return;
    const int shown = selected + nFirstValue;
    if (shown >= nBaseline)
        return;
    if (ShowMessageBox(u"店铺信息", question, 32, 4, this) == 1) {
        nBaseline = shown;
    } else {
        // A refusal goes back to the session's value, not to a lower one accepted earlier. With
        // session value 4 and nFirstValue 2 that is index 2, and the baseline becomes 4 again.
        list.SetCurSel(nSessionValue - nFirstValue);
        nBaseline = nSessionValue;
    }
}

void CSystemInfoDlg::OnCountDecimalsChange()
{
    const int session = g_pMainDlg ? g_pMainDlg->m_nCountDecimals : 2;
    ApplyDecimalRule(m_cmbCountDecimals, m_nCountBaseline, 0, session, u"小数位变小，会影响以前的数据，确定变更吗？");
}

// The price list starts at 2 places, so index 0 means 2; the count list starts at 0.
void CSystemInfoDlg::OnPriceDecimalsChange()
{
    const int session = g_pMainDlg ? g_pMainDlg->m_nPriceDecimals : 2;
    ApplyDecimalRule(m_cmbPriceDecimals, m_nPriceBaseline, 2, session, u"小数位数变少会影响以前数据，确定变更吗？");
}

void CSystemInfoDlg::SaveSettings()
{
    if (!::IsWindow(m_hWnd))
        return;
    if (m_nMode == MODE_SHOP)
        SaveShopInfo();
    else
        SaveOptions();
}

void CSystemInfoDlg::SaveOptions()
{
    // The text of the selected entry is sent, not its index; without a selection the value stays
    // empty.
    CString count, price;
    if (m_cmbCountDecimals.GetCurSel() >= 0)
        m_cmbCountDecimals.GetLBText(m_cmbCountDecimals.GetCurSel(), count);
    if (m_cmbPriceDecimals.GetCurSel() >= 0)
        m_cmbPriceDecimals.GetLBText(m_cmbPriceDecimals.GetCurSel(), price);
    const struct {
        OptionValue option;
        CString value;
    } values[] = {
        {{u"cfg.CountDecimalDot", u"数量小数位"}, count},
        {{u"cfg.PriceDecimalDot", u"单位小数位"}, price},
        {{u"cfg.IsProdCode", u"货品代码"}, Flag(m_chkProdCode.GetCheck())},
        {{u"cfg.IsStockWarning", u"开启库存预警提示"}, Flag(m_chkStockWarning.GetCheck())},
        {{u"cfg.IsCheckPrice", u"销售价低于进货价提示"}, Flag(m_chkCheckPrice.GetCheck())},
        {{u"cfg.IsUsePicture", u"使用图片"}, Flag(m_chkPicture.GetCheck())},
        {{u"cfg.IsUseCustPrice", u"使用大客户价"}, Flag(m_chkCustPrice.GetCheck())},
        {{u"cfg.IsUseEachDiscount", u"使用单行折扣"}, Flag(m_chkEachDiscount.GetCheck())},
        {{u"cfg.IsUseSymbol", u"打印货币符号"}, Flag(m_chkSymbol.GetCheck() == BST_CHECKED)},
    };
    // Keys go out one by one in table order. If the fourth fails, the first three are already
    // sent, while the ini value and the main dialog's settings stay as they were.
    CMVGetJsonData data;
    for (const auto& entry : values) {
        CString unused;
        // The request road has shown the failure; what follows is not written.
        if (!data.AccessKeyValue(1, entry.option.key, entry.value, entry.option.remark, unused))
            return;
    }
    WritePrivateProfileStringW(u"SYSCONFIG", u"ExitValue", m_radExit.GetCheck() ? u"1" : u"0",
                               g_strWorkPath + u"\\UserCfg\\SysSetting.ini");
    if (g_pMainDlg != nullptr)
        g_pMainDlg->LoadShopSettings();
    Notice(u"数据保存成功！", 1);
}

// Returns an empty string when the field shows its tip or its text equals the hint, so that a hint
// is never saved as data.
CString CSystemInfoDlg::EditText(CSkinEdit& edit, const char16_t* hint)
{
    CString text;
    edit.GetWindowText(text);
    return edit.IsShowingTips() || text == hint ? CString() : text;
}

void CSystemInfoDlg::SaveShopInfo()
{
    CString industry;
    if (m_cmbIndustry.GetCurSel() >= 0)
        m_cmbIndustry.GetLBText(m_cmbIndustry.GetCurSel(), industry);
    const CString name = EditText(m_edtName, m_strNameHint);
    const CString addr = EditText(m_edtAddr, m_strAddrHint);
    const CString contact = EditText(m_edtContact, m_strContactHint);
    const CString mail = EditText(m_edtMail, kMailHint);
    CString qq;
    m_edtQQ.GetWindowText(qq);

    // Name and mail are required and checked in this order, with the focus put on the first field
    // that fails. Industry, address, contact and QQ may go out empty.
    if (name.IsEmpty()) {
        Notice(u"请填写店铺名称", 0);
        m_edtName.SetFocus();
        return;
    }
    if (mail.IsEmpty()) {
        Notice(u"请填写电子邮箱用于找回密码", 0);
        m_edtMail.SetFocus();
        return;
    }
    if (!CUtils::IsValidEmail(mail)) {
        Notice(u"电子邮箱的格式应为：**@**.** ！", 0);
        m_edtMail.SetFocus();
        return;
    }
    if (!CMVGetJsonData().UpdateShopInfo(industry, m_strBusinessMode, name, addr, contact, qq, mail)) {
        Notice(u"保存行业信息失败!", 0);
        return;
    }
    Notice(u"数据保存成功！", 1);
    // The caption takes the new name only once the service has accepted it.
    if (g_pMainDlg != nullptr)
        g_pMainDlg->SetCaptionText(name);
}
