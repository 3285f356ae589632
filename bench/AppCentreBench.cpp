// The app centre in the running program on the demo store.
//   build/release/bench/app_centre_bench [--benchmark_filter=...]
// BM_AppCentreOpen: "应用中心" asked for through the dispatcher with 200 apps in the
// app list, from the request to the panel's first paint with its tiles. Aim: under 150 ms.
// BM_WebAppFirstPage: OpenWebApp of an app of the list to the DocumentComplete of
// its loopback page, a new host each time (the host kept by the window is freed
// between iterations). Floor, BM_WebViewFloor: a bare QWebEngineView loading the
// same page to its loadFinished. Aim: within 1.5 times the floor and under 400 ms.
// The engine starts before the clocks run (a first page loaded and thrown away).
#include "../tests/OxaMain/appcentre/AppServicesStandIn.h"
#include "FirstPaintWatch.h"
#include "PageFirstPaint.h"
#include "SignedInProgram.h"

#include "appcentre/UserAppCenter.h"
#include "appcentre/web/SVPluginDlg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

constexpr const char* kPage = "<!doctype html><html><head><meta charset='utf-8'><title>app</title></head>"
                              "<body><h3>网页记账</h3><p>今日收入 1,280.00</p></body></html>";

oxa::test::AppServicesStandIn& Pages()
{
    static oxa::test::AppServicesStandIn services;
    static const bool ready = [] {
        services.SetPage("/webapp", kPage);
        return true;
    }();
    (void)ready;
    return services;
}

std::string Service(int n, const std::string& name, const std::string& style, const std::string& url,
                    const std::string& size)
{
    std::ostringstream xml;
    xml << "<service><FuncCode>APP" << n << "</FuncCode><FuncName>" << name
        << "</FuncName><FuncId>0</FuncId><FuncType>1</FuncType><STORE_ID/><ShelfId/><productType/><productId/>"
           "<productCode/><orderUrl/><storeUrl/><priceLabel/><FuncSite>0|0|1|0|0|0|0|0</FuncSite><Desc/>"
           "<SmallIcon>F3050_B.png</SmallIcon><BigIcon>F3050_B.png</BigIcon><FuncStyle>"
        << style << "</FuncStyle><FuncURL>" << url << "</FuncURL><Width>" << size << "</Width><Height>" << size
        << "</Height><ResCode/><IsNormal>1</IsNormal><IsNetStore>0</IsNetStore><IsApply>1</IsApply>"
           "<IsUse>1</IsUse><OrderNo/><Price>0.00</Price><ReleaseDate/><StartDate/><ExpireDate/>"
           "<LimitVersion>2.0.0.0</LimitVersion><IsRecommend>0</IsRecommend><UseCount>0</UseCount>"
           "<TotalUsers>0</TotalUsers><TotalComments>0</TotalComments><Rating>5.00</Rating>"
           "<Version>2.0.0.0</Version><IsHot>0</IsHot><Remark/></service>";
    return xml.str();
}

// 200 apps, the first a web app on the loopback page.
bool WriteApps(oxa::scenario::ScenarioHarness& harness)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UserApp><serviceList>";
    xml += Service(0, "网页记账", "3", Pages().Base() + "/webapp", "400");
    for (int n = 1; n < 200; ++n)
        xml += Service(n, "应用" + std::to_string(n), "1", "", "1");
    xml += "</serviceList></UserApp>\n";
    std::ofstream(harness.Folder() + "/SysCfg/UserApp.xml", std::ios::binary) << xml;
    return true;
}

void BM_AppCentreOpen(benchmark::State& state)
{
    bench::PageOpening opening = bench::OpeningByTitle(u"应用中心");
    // The tiles' panel, once it holds the page's tiles.
    opening.page = []() -> HWND {
        auto* centre = g_pMainDlg != nullptr ? dynamic_cast<CUserAppCenter*>(g_pMainDlg->FindPage(u"应用中心")) : nullptr;
        return centre != nullptr && centre->m_panel.GetItemCount() > 0 ? centre->m_panel.GetSafeHwnd() : nullptr;
    };
    opening.beforeStart = WriteApps;
    bench::TimeFirstPaint(state, opening, "the app centre never painted its tiles");
}
BENCHMARK(BM_AppCentreOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The host of the web app made and shown to its page's DocumentComplete, then freed.
bool OpenWebAppOnce(oxa::scenario::Driver& person, double& seconds)
{
    QElapsedTimer clock;
    CSVPluginDlg* host = nullptr;
    person.OnGui([&] {
        clock.start();
        MainWindow()->OpenWebApp(u"网页记账");
        if (MainWindow()->m_arrWebApps.GetSize() > 0)
            host = static_cast<CSVPluginDlg*>(MainWindow()->m_arrWebApps[0]);
    });
    qint64 ns = -1;
    const bool done = person.WaitFor(
        [&] {
            if (ns < 0 && host != nullptr && host->m_browser.HasDocument())
                ns = clock.nsecsElapsed();
            return ns >= 0;
        },
        20000);
    seconds = static_cast<double>(ns) / 1e9;
    person.OnGui([] { MainWindow()->FreeWebApps(); });
    return done;
}

void BM_WebAppFirstPage(benchmark::State& state)
{
    const bool ok = bench::RunSignedIn(WriteApps, [&](oxa::scenario::Driver& person, HWND) {
        double seconds = 0;
        if (!OpenWebAppOnce(person, seconds))
            return false;
        for (auto _ : state) {
            if (!OpenWebAppOnce(person, seconds))
                return false;
            state.SetIterationTime(seconds);
        }
        return true;
    });
    if (!ok)
        state.SkipWithError("the web app's page never completed");
}
BENCHMARK(BM_WebAppFirstPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A bare view on the page, to its loadFinished.
double BareViewOnce(QWebEngineProfile* profile, const QUrl& url)
{
    QElapsedTimer clock;
    clock.start();
    auto* view = new QWebEngineView();
    auto* page = new QWebEnginePage(profile, view);
    view->setPage(page);
    view->resize(400, 300);
    view->show();
    qint64 ns = -1;
    QObject::connect(page, &QWebEnginePage::loadFinished, view, [&](bool) { ns = clock.nsecsElapsed(); });
    page->load(url);
    QElapsedTimer guard;
    guard.start();
    while (ns < 0 && guard.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    delete view;
    return static_cast<double>(ns) / 1e9;
}

void BM_WebViewFloor(benchmark::State& state)
{
    auto* profile = new QWebEngineProfile(qApp);
    const QUrl url(QString::fromStdString(Pages().Base() + "/webapp"));
    BareViewOnce(profile, url);
    for (auto _ : state) {
        const double seconds = BareViewOnce(profile, url);
        if (seconds < 0) {
            state.SkipWithError("the bare view never loaded");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_WebViewFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
