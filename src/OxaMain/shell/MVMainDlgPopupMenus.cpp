// CMVMainDlg: the skinned pop-up menus of the top bar's buttons 1530 "设置",
// 1531 "功能" and 1532 "报表". A chosen item comes back as its command (1020-1100).
#include "shell/MVMainDlg.h"

#include "framework/PopupMenuSkinner.h"

#include <platform/ui/Menus.h>

#include <span>

namespace {

// An item of a pop-up menu; id 0 is a bar.
struct PopupItem {
    UINT nId;
    const char16_t* caption;
};

constexpr PopupItem kBar = {0, nullptr};

constexpr PopupItem kSettingsItems[] = {
    {1033, u"切换用户"},
    {1028, u"屏幕锁定(Alt+Delete)"},
    {1027, u"关于门市版"},
};

// Array order is display order; the ids need not ascend, so 1044 stands before 1040. Changing an
// id changes the command the main window receives.
constexpr PopupItem kFunctionsItems[] = {
    {1063, u"销售订单"},
    {1036, u"销售单"},
    {1037, u"进货单"},
    {1038, u"收款单"},
    {1039, u"付款单"},
    {1042, u"资金流水"},
    kBar,
    {1044, u"结算账户"},
    {1040, u"客户欠款"},
    {1041, u"供应商欠款"},
    {1043, u"货品库存"},
    {1045, u"客户报价"},
};

constexpr PopupItem kReportsItems[] = {
    {1050, u"库存统计报告"},
    {1051, u"库存预警报告"},
    kBar,
    {1052, u"应收欠款报告"},
    {1053, u"应收对账单"},
    {1054, u"应付欠款报告"},
    {1055, u"应付对账单"},
    kBar,
    {1057, u"资金统计报告"},
    {1058, u"利润统计报告"},
    {1061, u"销售统计报告"},
    {1062, u"进货统计报告"},
    kBar,
    {1064, u"销售订单查询"},
    {1059, u"销售单查询"},
    {1060, u"进货单查询"},
    kBar,
    {1067, u"收款单查询"},
    {1068, u"付款单查询"},
    kBar,
    {1070, u"经营业绩报告"},
    {1071, u"营业员销售统计"},
    {1072, u"收银统计报告"},
};

// The menu under the button: its left edge, 2 pixels below its bottom.
void TrackButtonMenu(CMVMainDlg& main, int nButtonId, std::span<const PopupItem> items)
{
    // Closed before the lock check, so a locked screen loses the price pop-up too and then shows
    // only the tip.
    main.ClosePricePopup();
    if (main.m_bScreenLocked) {
        main.ShowLockTip();
        return;
    }
    // Built afresh for each click and attached to no window, so it has to be destroyed here after
    // tracking.
    HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr)
        return;
    for (const PopupItem& item : items) {
        if (item.nId == 0)
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else
            ::AppendMenuW(menu, MF_STRING, item.nId, item.caption);
    }
    // GetWindowRect gives screen coordinates, which TrackPopupMenu expects: a button with left 400
    // and bottom 60 opens the menu at (400, 62). Without the button the rectangle stays zero and
    // the menu opens at (0, 2).
    CRect button;
    if (CWnd* pButton = main.GetDlgItem(nButtonId))
        pButton->GetWindowRect(&button);
    const HWND owner = main.GetSafeHwnd();
    CPopupMenuSkinner* skinner = CPopupMenuSkinner::Instance();
    // The skin is switched on just for this menu: TrackPopupMenu returns once the menu closes.
    // Without TPM_RETURNCMD the choice reaches owner as WM_COMMAND, so no result is looked at
    // here.
    skinner->Enable(TRUE, menu, owner);
    ::TrackPopupMenu(menu, TPM_LEFTBUTTON, button.left, button.bottom + 2, 0, owner, nullptr);
    ::DestroyMenu(menu);
    skinner->Enable(FALSE, menu, owner);
}

} // namespace

void CMVMainDlg::OnSettingsMenu()
{
    TrackButtonMenu(*this, IDC_SETTINGS_MENU, kSettingsItems);
}

void CMVMainDlg::OnFunctionsMenu()
{
    TrackButtonMenu(*this, IDC_FUNCTIONS_MENU, kFunctionsItems);
}

void CMVMainDlg::OnReportsMenu()
{
    TrackButtonMenu(*this, IDC_REPORTS_MENU, kReportsItems);
}
