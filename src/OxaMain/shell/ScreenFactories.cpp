// The screens that exist, by the title of their row. A screen's issue adds its
// line here; every other row shows that the function is not provided yet.
#include "shell/ScreenTable.h"

#include "shell/MVMainDlg.h"

#include "appcentre/DlgAdvanceStore.h"
#include "appcentre/LeaguerEspecial.h"
#include "appcentre/UserAppCenter.h"
#include "appcentre/printmode/DlgAdvancePrintMode.h"
#include "billlists/BillMainDlg.h"
#include "billlists/BillRptMain.h"
#include "billlists/DialogPosflowReport.h"
#include "billlists/SellerList.h"
#include "checkup/APPDownLoadWnd.h"
#include "checkup/StoreTestMain.h"
#include "cloud/RemoteServices.h"
#include "finance/AccBillQeuryDlg.h"
#include "finance/AccListDlg.h"
#include "finance/AccProfitDlg.h"
#include "finance/AccReportDlg.h"
#include "finance/AccTypeListDlg.h"
#include "finance/DlgClearanceAccount.h"
#include "finance/DlgStatementAccount.h"
#include "members/DlgVIPMember.h"
#include "notes/MemoWindowOpeners.h"
#include "onlineshop/TBMenuWnd.h"
#include "orders/OrderBillMainDlg.h"
#include "partners/CustListDlg.h"
#include "partners/CustPriceMainDlg.h"
#include "partners/SuppListDlg.h"
#include "print/PrintParentDlg.h"
#include "products/ProdListDlg.h"
#include "receivables/PartnerMainDlg.h"
#include "receivables/ProfitListDlg.h"
#include "receivables/RecPayAdd.h"
#include "receivables/RecPayRules.h"
#include "settings/DlgSetCenter.h"
#include "sms/DlgMsgTemp.h"
#include "sms/SmsContactsDlg.h"
#include "sms/StoreMgr.h"
#include "stock/DlgPrewarinList.h"
#include "stock/ProdStockMainDlg.h"

namespace {

// A page made with a mode text ("销售" or "进货"; "应收" or "应付"): the bill container of one kind (the
// list titles get their page switch from the row), the statistics report of one kind or the statement of
// one side.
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

// Whether the row's 2364 reaches a centre it has just made.
bool RowTellsNewPage(const CString& strTitle)
{
    const ScreenRow* row = FindScreenRow(strTitle);
    return row != nullptr && row->message.nMsg == setcenter::WM_SHOW_PAGE && row->message.when != ScreenNotice::WhenFound;
}

// The settings centre on the page the request names; an open centre gets 2364 from its row.
// A page that is not there yet leaves a new centre on its first page and is refused once.
ScreenFactory SetCenterPage()
{
    ScreenFactory factory;
    factory.create = [](CMVMainDlg& main, const ScreenRequest& request) -> CWnd* {
        const bool bUnbuilt = request.nParam >= setcenter::PAGE_BACKUP && request.nParam < setcenter::PAGE_COUNT &&
                              !CDlgSetCenter::PageProvided(request.nParam);
        auto* pPage = new CDlgSetCenter(bUnbuilt ? setcenter::PAGE_SHOP_INFO : request.nParam);
        if (!pPage->Create(CDlgSetCenter::IDD, PageParent(main))) {
            delete pPage;
            return nullptr;
        }
        if (bUnbuilt && !RowTellsNewPage(request.strTitle))
            pPage->ShowPage(request.nParam);
        return pPage;
    };
    return factory;
}

// The receipt or the payment entry: the creator's fields are set before the window is made.
ScreenFactory RecPayPage(bool bReceipt)
{
    ScreenFactory factory;
    factory.create = [bReceipt](CMVMainDlg& main, const ScreenRequest&) -> CWnd* {
        const recpay::BillKind& kind = recpay::KindOf(bReceipt);
        auto* pPage = new CRecPayAdd();
        pPage->m_bReceipt = bReceipt;
        pPage->m_strTitle = kind.pszTitle;
        pPage->m_strAmountLabel = kind.pszAmountLabel;
        pPage->m_strPartnerLabel = kind.pszPartnerLabel;
        pPage->m_tmBillDate = CTime::GetCurrentTime();
        if (!pPage->Create(CRecPayAdd::IDD, PageParent(main))) {
            delete pPage;
            return nullptr;
        }
        return pPage;
    };
    return factory;
}

// A receipt (mode 1) or payment (mode 0) bill list.
ScreenFactory BillQueryPage(int nMode)
{
    ScreenFactory factory;
    factory.create = [nMode](CMVMainDlg& main, const ScreenRequest&) -> CWnd* {
        auto* pPage = new CAccBillQeuryDlg(nMode);
        if (!pPage->Create(CAccBillQeuryDlg::IDD, PageParent(main))) {
            delete pPage;
            return nullptr;
        }
        return pPage;
    };
    return factory;
}

// The cloud-disk dialog: a window of its own, no tab.
ScreenFactory CloudDiskWindow()
{
    ScreenFactory factory;
    factory.create = [](CMVMainDlg& main, const ScreenRequest&) -> CWnd* {
        main.OpenCloudDiskDialog();
        return nullptr;
    };
    return factory;
}

// The SMS send page, made afresh beside the main window.
ScreenFactory SmsSendWindow()
{
    ScreenFactory factory;
    factory.create = [](CMVMainDlg& main, const ScreenRequest&) -> CWnd* {
        main.ShowSmsPage();
        return nullptr;
    };
    return factory;
}

// The address book: modal, without a parent; its result is the send page's business.
ScreenFactory AddressBookWindow()
{
    ScreenFactory factory;
    factory.create = [](CMVMainDlg&, const ScreenRequest&) -> CWnd* {
        CSmsContactsDlg book;
        book.DoModal();
        return nullptr;
    };
    return factory;
}

// The shop secretary: a modal window of its own, no tab.
ScreenFactory ShopSecretaryWindow()
{
    ScreenFactory factory;
    factory.create = [](CMVMainDlg&, const ScreenRequest&) -> CWnd* {
        CStoreMgr::Open();
        return nullptr;
    };
    return factory;
}

// The memo window: modeless beside the main window; an open one is brought forward.
ScreenFactory MemoWindow()
{
    ScreenFactory factory;
    factory.create = [](CMVMainDlg& main, const ScreenRequest&) -> CWnd* {
        notes::OpenMemoWindow(main);
        return nullptr;
    };
    return factory;
}

// The phone-app page: a plain child window that the tab strip places.
ScreenFactory AppDownloadPage()
{
    ScreenFactory factory;
    factory.create = [](CMVMainDlg& main, const ScreenRequest&) -> CWnd* {
        auto* pPage = new CAPPDownLoadWnd();
        if (!pPage->CreatePanel(CRect(), PageParent(main), CAPPDownLoadWnd::kControlId)) {
            delete pPage;
            return nullptr;
        }
        return pPage;
    };
    return factory;
}

// The online-shop window: a child window of its own (id 7902); a found one shows the asked page.
ScreenFactory OnlineShopWindow()
{
    ScreenFactory factory;
    factory.create = [](CMVMainDlg& main, const ScreenRequest& request) -> CWnd* {
        auto* pWnd = new CTBMenuWnd(request.nParam);
        if (!pWnd->CreateMenuWnd(CRect(0, 0, 0, 0), PageParent(main), CTBMenuWnd::kChildId)) {
            delete pWnd;
            return nullptr;
        }
        return pWnd;
    };
    factory.reopen = [](CWnd* pPage, const ScreenRequest& request) {
        if (auto* pWnd = dynamic_cast<CTBMenuWnd*>(pPage))
            pWnd->ShowPage(request.nParam);
    };
    return factory;
}

// The value-added page: the service is the title ("高级服务" asks for cloud sync);
// an open page brings the asked service forward.
ScreenFactory AdvancedServicesPage()
{
    const auto service = [](const CString& strTitle) {
        return strTitle == u"高级服务" ? CString(u"云同步") : strTitle;
    };
    ScreenFactory factory;
    factory.create = [service](CMVMainDlg& main, const ScreenRequest& request) -> CWnd* {
        auto* pPage = new CDlgAdvanceStore(service(request.strTitle));
        if (!pPage->Create(CDlgAdvanceStore::IDD, PageParent(main))) {
            delete pPage;
            return nullptr;
        }
        return pPage;
    };
    factory.reopen = [service](CWnd* pPage, const ScreenRequest& request) {
        if (auto* pStore = dynamic_cast<CDlgAdvanceStore*>(pPage))
            pStore->OpenService(service(request.strTitle));
    };
    return factory;
}

// The tab "云同步": the value-added page made for the broadcast service, on cloud sync.
ScreenFactory CloudSyncPage()
{
    ScreenFactory factory;
    factory.create = [](CMVMainDlg& main, const ScreenRequest&) -> CWnd* {
        auto* pPage = new CDlgAdvanceStore(u"我要广播服务");
        if (!pPage->Create(CDlgAdvanceStore::IDD, PageParent(main))) {
            delete pPage;
            return nullptr;
        }
        pPage->OpenService(u"云同步");
        return pPage;
    };
    return factory;
}

} // namespace

void AddBuiltScreens(ScreenFactories& factories)
{
    factories[u"通讯录"] = AddressBookWindow();
    factories[u"网店管理"] = OnlineShopWindow();
    factories[u"打印模板设置"] = PageOnTemplate<CPrintParentDlg>(283);
    factories[u"货品库存"] = PageOnTemplate<CProdListDlg>(CProdListDlg::IDD);
    factories[u"客户报价"] = PageOnTemplate<CCustPriceMainDlg>(CCustPriceMainDlg::IDD);
    factories[u"客户欠款"] = PageOnTemplate<CCustListDlg>(CCustListDlg::IDD);
    factories[u"供应商欠款"] = PageOnTemplate<CSuppListDlg>(CSuppListDlg::IDD);
    factories[u"收银统计报告"] = PageOnTemplate<CDialogPosflowReport>(CDialogPosflowReport::IDD);
    factories[u"营业员销售统计"] = PageOnTemplate<CSellerList>(CSellerList::IDD);
    factories[u"库存统计报告"] = PageOnTemplate<CProdStockMainDlg>(CProdStockMainDlg::IDD);
    factories[u"库存预警报告"] = PageOnTemplate<CDlgPrewarinList>(CDlgPrewarinList::IDD);
    factories[u"应收欠款报告"] = PageOnTemplate<CRecMainDlg>(CRecMainDlg::IDD);
    factories[u"应付欠款报告"] = PageOnTemplate<CPayMainDlg>(CPayMainDlg::IDD);
    for (const char16_t* title : {u"销售单", u"销售单查询"})
        factories[title] = ModePage<CBillMainDlg>(u"销售");
    for (const char16_t* title : {u"进货单", u"进货单查询"})
        factories[title] = ModePage<CBillMainDlg>(u"进货");
    for (const char16_t* title : {u"销售订单", u"销售订单查询"})
        factories[title] = ModePage<COrderBillMainDlg>(u"销售");
    factories[u"销售统计报告"] = ModePage<CBillRptMain>(u"销售");
    factories[u"进货统计报告"] = ModePage<CBillRptMain>(u"进货");
    factories[u"系统设置"] = SetCenterPage();
    factories[u"收款单"] = RecPayPage(true);
    factories[u"付款单"] = RecPayPage(false);
    factories[u"资金流水"] = PageOnTemplate<CAccListDlg>(CAccListDlg::IDD);
    factories[u"收款单查询"] = BillQueryPage(1);
    factories[u"付款单查询"] = BillQueryPage(0);
    factories[u"结算账户"] = PageOnTemplate<CDlgClearanceAccount>(CDlgClearanceAccount::IDD);
    factories[u"收支项目"] = PageOnTemplate<CAccTypeListDlg>(CAccTypeListDlg::IDD);
    factories[u"资金统计报告"] = PageOnTemplate<CAccReportDlg>(CAccReportDlg::IDD);
    factories[u"经营业绩报告"] = PageOnTemplate<CAccProfitDlg>(CAccProfitDlg::IDD);
    factories[u"利润统计报告"] = PageOnTemplate<CProfitListDlg>(CProfitListDlg::IDD);
    factories[u"应收对账单"] = ModePage<CDlgStatementAccount>(u"应收");
    factories[u"应付对账单"] = ModePage<CDlgStatementAccount>(u"应付");
    // The app centre: its page, the value-added and privileged services, the template service.
    factories[u"应用中心"] = PageOnTemplate<CUserAppCenter>(CUserAppCenter::IDD);
    factories[u"高级服务"] = AdvancedServicesPage();
    factories[u"云同步"] = CloudSyncPage();
    factories[u"VIP尊享"] = PageOnTemplate<CLeaguerEspecial>(CLeaguerEspecial::IDD);
    factories[u"打印模板定制"] = PageOnTemplate<CDlgAdvancePrintMode>(CDlgAdvancePrintMode::IDD);
    for (const char16_t* title : {u"网络备份", u"安全备份服务"})
        factories[title] = CloudDiskWindow();
    // Remote help.
    factories[u"远程服务"] = PageOnTemplate<CRemoteServices>(CRemoteServices::IDD);
    factories[u"短信群发"] = SmsSendWindow();
    // The SMS screens (the reminder settings are the settings centre's page 8).
    factories[u"商铺秘书"] = ShopSecretaryWindow();
    factories[u"短信模板定制"] = PageOnTemplate<CDlgMsgTemp>(CDlgMsgTemp::IDD);
    // The member page, one tab per title as each row asks.
    for (const char16_t* title : {u"会员管理", u"客户积分管理"})
        factories[title] = PageOnTemplate<CDlgVIPMember>(CDlgVIPMember::IDD);
    factories[u"备忘录"] = MemoWindow();
    // The store check-up and the phone-app page.
    factories[u"店铺体检"] = PageOnTemplate<CStoreTestMain>(CStoreTestMain::IDD);
    factories[u"APP下载"] = AppDownloadPage();
}
