// The dispatcher's rows and the factories of the screens that exist.
#include "shell/ScreenTable.h"

#include "shell/MVMainDlg.h"

#include <mutex>

namespace {

using C = ScreenCount;
using K = ScreenKind;
using N = ScreenNotice;

// Bill and order screens opened in list mode.
constexpr ScreenMessage kListMode{2326, 1, -1, N::WhenCreated};
// The settings centre's sub-page, when the page is there already.
constexpr ScreenMessage kSubPage{2364, kRequestParam, 0, N::WhenFound};

// A standard page: the right is tested, then the use counted, then the page made.
ScreenRow Standard(const char16_t* title, const char16_t* right, const char16_t* funNo, int templateId,
                   ScreenMessage message = {})
{
    ScreenRow row;
    row.title = title;
    row.right = right;
    row.funNo = funNo;
    row.count = *funNo != u'\0' ? C::WhenCreated : C::None;
    row.templateId = templateId;
    row.message = message;
    return row;
}

ScreenRow Page(const char16_t* title, int templateId, const char16_t* funNo = u"", C count = C::None)
{
    ScreenRow row;
    row.title = title;
    row.funNo = funNo;
    row.count = count;
    row.templateId = templateId;
    return row;
}

ScreenRow Under(ScreenRow row, const char16_t* tabTitle, int param = kRequestParam, ScreenMessage message = {})
{
    row.tabTitle = tabTitle;
    row.param = param;
    row.message = message;
    return row;
}

ScreenRow Window(const char16_t* title, const char16_t* funNo = u"", C count = C::None)
{
    ScreenRow row = Page(title, 0, funNo, count);
    row.kind = K::Window;
    return row;
}

std::vector<ScreenRow> MakeRows()
{
    std::vector<ScreenRow> rows;
    // The advanced services share one page "高级服务"; the service is the title,
    // "高级服务" itself asks for "云同步".
    for (const char16_t* title : {u"高级服务", u"手机数据同步", u"我要广播", u"短信模版定制", u"网络数据同步"})
        rows.push_back(Under(Page(title, 108), u"高级服务"));
    rows.push_back(Under(Page(u"短信提醒设置", 318), u"系统设置", 8, kSubPage));
    rows.push_back(Page(u"短信模板定制", 107, u"460", C::EveryRequest));
    for (const char16_t* title : {u"会员管理", u"客户积分管理"})
        rows.push_back(Page(title, 361, u"463", C::EveryRequest));
    rows.push_back(Page(u"打印模板设置", 283, u"405", C::EveryRequest));
    // A child window with control id 7902, one tab for both titles; a found page shows the parameter's page.
    rows.push_back(Under(Page(u"淘宝数据同步", 0, u"407", C::EveryRequest), u"网店管理"));
    rows.push_back(Page(u"网店管理", 0, u"407", C::EveryRequest));
    for (const char16_t* title : {u"网络备份", u"安全备份服务"})
        rows.push_back(Window(title));
    // The address book: a modal dialog of its own, found here before the app list is asked.
    rows.push_back(Window(u"通讯录"));
    ScreenRow apps;
    apps.kind = K::AppServices;
    rows.push_back(apps);
    // The SMS send page: a window of its own beside the main window, one at a time.
    rows.push_back(Window(u"短信群发"));
    // The shop secretary: a modal window of its own (the app list opens it too).
    rows.push_back(Window(u"商铺秘书"));
    // A separate window on template 297; while it is open the request shows it again.
    rows.push_back(Window(u"备忘录", u"401", C::EveryRequest));
    rows.push_back(Page(u"店铺体检", 340, u"393", C::WhenCreated));

    rows.push_back(Standard(u"收款单查询", u"2200", u"213", 354));
    rows.push_back(Standard(u"收款单", u"2200", u"213", 165));
    rows.push_back(Standard(u"付款单", u"2300", u"213", 165));
    rows.push_back(Standard(u"付款单查询", u"2300", u"214", 354));
    rows.push_back(Standard(u"销售订单", u"2700", u"120", 337));
    rows.push_back(Standard(u"销售订单查询", u"2700", u"219", 337, kListMode));
    rows.push_back(Standard(u"销售单", u"0300", u"103", 273));
    rows.push_back(Standard(u"销售单查询", u"0300", u"217", 273, kListMode));
    rows.push_back(Standard(u"进货单", u"0400", u"104", 273));
    rows.push_back(Standard(u"进货单查询", u"0400", u"218", 273, kListMode));
    rows.push_back(Standard(u"客户报价", u"1201", u"105", 301, {1137, 0, kRequestParam, N::WhenCreated}));
    rows.push_back(Standard(u"货品库存", u"1000", u"106", 151));
    rows.push_back(Standard(u"客户欠款", u"1100", u"107", 152));
    rows.push_back(Standard(u"供应商欠款", u"1300", u"108", 153));
    rows.push_back(Standard(u"资金流水", u"0800", u"101", 139));
    rows.push_back(Standard(u"结算账户", u"1800", u"140", 310));
    rows.push_back(Standard(u"库存统计报告", u"0500", u"201", 279));
    rows.push_back(Standard(u"应收欠款报告", u"0600", u"202", 277));
    rows.push_back(Standard(u"应付欠款报告", u"0700", u"203", 278));
    rows.push_back(Standard(u"资金统计报告", u"1600", u"204", 243));
    rows.push_back(Standard(u"收银统计报告", u"2801", u"204", 395));
    rows.push_back(Standard(u"利润统计报告", u"0900", u"205", 232));
    rows.push_back(Standard(u"应付对账单", u"2000", u"208", 311));
    rows.push_back(Standard(u"应收对账单", u"1900", u"207", 311));
    rows.push_back(Standard(u"库存预警报告", u"2100", u"206", 312));
    rows.push_back(Standard(u"收支项目", u"1400", u"110", 154));
    rows.push_back(Standard(u"经营业绩报告", u"2900", u"", 358));
    rows.push_back(Standard(u"销售统计报告", u"2600", u"215", 331));
    rows.push_back(Standard(u"进货统计报告", u"2500", u"216", 331));
    rows.push_back(Standard(u"营业员销售统计", u"3000", u"107", 359));

    rows.push_back(Page(u"应用中心", 103));
    rows.push_back(Page(u"应用商店", 104, u"445", C::WhenCreated));
    rows.push_back(Under(Page(u"系统设置", 318), u"", kRequestParam, kSubPage));
    rows.push_back(Under(Page(u"数据备份恢复", 318), u"系统设置", 4, {2364, kRequestParam, 0, N::Always}));
    rows.push_back(Page(u"VIP尊享", 377));
    // The value-added page on its cloud-sync service, a tab of its own.
    rows.push_back(Page(u"云同步", 108));
    rows.push_back(Page(u"远程服务", 382));
    rows.push_back(
        Under(Page(u"打印模板定制", 109), u"", kRequestParam, {2337, kRequestParam, 0, N::WhenCreated, true}));
    // A child window with control id 7906.
    rows.push_back(Page(u"APP下载", 0));
    return rows;
}

struct Registry {
    Registry() { AddBuiltScreens(factories); }
    std::mutex lock;
    ScreenFactories factories;
};

Registry& Factories()
{
    static Registry registry;
    return registry;
}

} // namespace

CString ScreenRow::TabTitle() const
{
    return CString(*tabTitle != u'\0' ? tabTitle : title);
}

int ScreenRow::PageParam(int nRequestParam) const
{
    return param == kRequestParam ? nRequestParam : param;
}

const std::vector<ScreenRow>& ScreenRows()
{
    static const std::vector<ScreenRow> rows = MakeRows();
    return rows;
}

const ScreenRow* FindScreenRow(const CString& strTitle)
{
    for (const ScreenRow& row : ScreenRows()) {
        if (row.kind != ScreenKind::AppServices && strTitle == row.title)
            return &row;
    }
    return nullptr;
}

CString ReplaceScreenTitle(const CString& strTitle)
{
    if (strTitle == u"设置")
        return u"系统设置";
    if (strTitle == u"大客户批发价")
        return u"客户报价";
    return strTitle;
}

void RegisterScreenFactory(const CString& strTitle, ScreenFactory factory)
{
    Registry& registry = Factories();
    std::lock_guard<std::mutex> guard(registry.lock);
    if (factory)
        registry.factories[strTitle] = std::move(factory);
    else
        registry.factories.erase(strTitle);
}

ScreenFactory FindScreenFactory(const ScreenRow& row)
{
    Registry& registry = Factories();
    std::lock_guard<std::mutex> guard(registry.lock);
    for (const CString& key : {CString(row.title), row.TabTitle()}) {
        const auto found = registry.factories.find(key);
        if (found != registry.factories.end())
            return found->second;
    }
    return {};
}

CWnd* PageParent(CMVMainDlg& main)
{
    return &main;
}
