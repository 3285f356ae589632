// What the app store's add request makes: the record from the data text, the
// kind by the app's size, the icon beside the other app icons under a plain
// name, the list's writer by name, and the store page's address.
#include "AppCentreRig.h"

#include "appcentre/AppIcons.h"
#include "appcentre/AppStoreRules.h"
#include "appcentre/UserAppList.h"

namespace oxa::test {
namespace {

using AppStoreAdd = AppCentreRig;

CString Data(const char* name, const char* code, const char* width, const char* height)
{
    std::string text = std::string("<app><appName>") + name + "</appName><appCode>" + code +
                       "</appCode><url>http://apps.example.com/" + code + "</url>";
    if (width != nullptr)
        text += std::string("<initWidth>") + width + "</initWidth>";
    if (height != nullptr)
        text += std::string("<initHeight>") + height + "</initHeight>";
    return W(text + "<summary>好用</summary><other>x</other></app>");
}

TEST(AppStoreRecord, TheDataTextFillsTheRecordAndTheSizeDecidesTheKind)
{
    struct Case {
        const char* width;
        const char* height;
        int style;
        int w;
        int h;
    };
    const Case cases[] = {
        {"400", "300", 3, 400, 300}, {"400", "45", 4, 400, 45}, {nullptr, "300", 4, 0, 300},
        {"46px", "46", 3, 46, 46},   {"abc", "300", 4, 0, 300}, {"45", "400", 4, 45, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width ? c.width : "(none)") + " x " + c.height);
        CFuncInfo info;
        appstore::FillStoreRecord(Data("记账", "S1", c.width, c.height), u"i.png", info);
        EXPECT_EQ(info.FuncStyle, c.style);
        EXPECT_EQ(info.Width, c.w);
        EXPECT_EQ(info.Height, c.h);
    }
    CFuncInfo info;
    appstore::FillStoreRecord(Data("记账", "S1", "400", "300"), u"i.png", info);
    EXPECT_EQ(U8(info.FuncName), "记账");
    EXPECT_EQ(U8(info.FuncCode), "S1");
    EXPECT_EQ(U8(info.productId), "S1");
    EXPECT_EQ(U8(info.productCode), "S1");
    EXPECT_EQ(U8(info.FuncURL), "http://apps.example.com/S1");
    EXPECT_EQ(U8(info.Desc), "好用");
    EXPECT_EQ(U8(info.FuncSite), "0|0|1|0|0|0|0|0");
    EXPECT_EQ(U8(info.BigIcon), "i.png");
    EXPECT_EQ(info.IsApply, 1);
    EXPECT_EQ(info.IsUse, 1);
    EXPECT_EQ(info.m_bFromStore, 1);
    EXPECT_EQ(info.FuncId, 0);

    // Icons go by a plain picture name only.
    EXPECT_EQ(U8(appstore::StoreIconName(u"C:\\Temp\\icon 1.png")), "icon 1.png");
    EXPECT_EQ(U8(appstore::StoreIconName(u"/tmp/AppStoreIcons-1/a.jpg")), "a.jpg");
    EXPECT_EQ(U8(appstore::StoreIconName(u"/tmp/x/run.sh")), "");
    EXPECT_EQ(U8(appstore::StoreIconName(u"")), "");
}

TEST_F(AppStoreAdd, ASameNameKeepsTheListedAppASameCodeIsAppended)
{
    WriteApps({{"A1", "记账"}});
    WriteFile("incoming/new.png", "PNG");
    CFuncInfo info;
    // The listed name: the writer keeps the listed app as it is.
    EXPECT_EQ(appstore::AddStoreApp(WorkPath(), Data("记账", "S9", "400", "300"), W(Path("incoming/new.png")), info), 1);
    std::vector<std::string> listed;
    const auto list = [&] {
        listed.clear();
        userapps::ForEachService(AppFile(), {u"FuncCode", u"FuncName", u"FuncStyle", u"UseCount", u"IsHot"},
                                 [&](const CStringArray& t, CMarkup&) {
                                     listed.push_back(U8(t[0] + u"|" + t[1] + u"|" + t[2] + u"|" + t[3] + u"|" + t[4]));
                                     return true;
                                 });
        return listed;
    };
    EXPECT_EQ(list(), (std::vector<std::string>{"A1|记账|1|0|0"}));
    // The icon came along all the same.
    EXPECT_EQ(ReadFile("Skin2/FunIcon/new.png"), "PNG");

    // A listed code under a new name: a second service of that code; the installed test stops at the first.
    EXPECT_EQ(appstore::AddStoreApp(WorkPath(), Data("小票", "A1", "400", "300"), CString(), info), 1);
    EXPECT_EQ(list(), (std::vector<std::string>{"A1|记账|1|0|0", "A1|小票|3|0|0"}));
    EXPECT_EQ(userapps::IsServiceInstalled(AppFile(), u"A1"), 1);

    // No list to load: nothing written.
    std::filesystem::remove(Path("SysCfg/UserApp.xml"));
    EXPECT_EQ(appstore::AddStoreApp(WorkPath(), Data("新", "N1", "400", "300"), CString(), info), 0);
    EXPECT_FALSE(Exists("SysCfg/UserApp.xml"));
}

TEST_F(AppStoreAdd, TheStorePageIsTheSettingWithTheClientCode)
{
    EXPECT_TRUE(appstore::StorePageAddress().IsEmpty());
    WriteSetting(u"AppStoreAddress", u"http://store.example.com/apps/");
    WriteSetting(u"AppStoreClientCode", u"Q&1 2");
    EXPECT_EQ(U8(appstore::StorePageAddress()), "http://store.example.com/apps?client=Q%261+2&ver=2.0");
    WriteSetting(u"AppStoreAddress", u"ftp://store.example.com");
    EXPECT_TRUE(appstore::StorePageAddress().IsEmpty());
}

// The store's icons: http(s) only, at most 1 MiB, written whole.
TEST_F(AppStoreAdd, AnIconIsFetchedWholeAndBounded)
{
    services.Set("/i/small.png", {200, std::string(1000, 'x'), "image/png"});
    services.Set("/i/big.png", {200, std::string(appicons::kStoreIconLimit + 1, 'x'), "image/png"});
    const CString target = W(Path("fetched.png"));
    EXPECT_EQ(appicons::FetchStoreIcon(W(services.Base() + "/i/small.png"), target), 1);
    EXPECT_EQ(ReadFile("fetched.png").size(), 1000u);
    EXPECT_EQ(appicons::FetchStoreIcon(W(services.Base() + "/i/big.png"), target), 0);
    EXPECT_EQ(ReadFile("fetched.png").size(), 1000u) << "the old file stays";
    EXPECT_EQ(appicons::FetchStoreIcon(W(services.Base() + "/i/missing.png"), target), 0);
    EXPECT_EQ(appicons::FetchStoreIcon(W("file://" + Path("fetched.png")), W(Path("other.png"))), 0);
    EXPECT_FALSE(Exists("other.png"));
    EXPECT_FALSE(Exists("fetched.png.part"));
}

} // namespace
} // namespace oxa::test
