// The screens that exist, by the title of their row. A screen's issue adds its
// line here; every other row shows that the function is not provided yet.
#include "shell/ScreenTable.h"

#include "billlists/BillMainDlg.h"
#include "billlists/BillRptMain.h"
#include "billlists/DialogPosflowReport.h"
#include "billlists/SellerList.h"
#include "print/PrintParentDlg.h"
#include "products/ProdListDlg.h"

namespace {

// A page made with a mode text ("销售" or "进货"): the bill container of one kind (the list
// titles get their page switch from the row) or the statistics report of one kind.
template <class T> ScreenFactory ModePage(const char16_t* mode)
{
    ScreenFactory factory;
    factory.create = [mode](CMVMainDlg& main, const ScreenRequest&) -> CWnd* {
        auto* pPage = new T(mode);
        if (!pPage->Create(T::IDD, PageParent(main))) {
            delete pPage;
            return nullptr;
        }
        return pPage;
    };
    return factory;
}

} // namespace

void AddBuiltScreens(ScreenFactories& factories)
{
    factories[u"打印模板设置"] = PageOnTemplate<CPrintParentDlg>(283);
    factories[u"货品库存"] = PageOnTemplate<CProdListDlg>(CProdListDlg::IDD);
    factories[u"收银统计报告"] = PageOnTemplate<CDialogPosflowReport>(CDialogPosflowReport::IDD);
    factories[u"营业员销售统计"] = PageOnTemplate<CSellerList>(CSellerList::IDD);
    for (const char16_t* title : {u"销售单", u"销售单查询"})
        factories[title] = ModePage<CBillMainDlg>(u"销售");
    for (const char16_t* title : {u"进货单", u"进货单查询"})
        factories[title] = ModePage<CBillMainDlg>(u"进货");
    factories[u"销售统计报告"] = ModePage<CBillRptMain>(u"销售");
    factories[u"进货统计报告"] = ModePage<CBillRptMain>(u"进货");
}
