// The app list: the in-use switch and the installed test over the one reader,
// a save that fails keeping the old list, the record's defaults, and what the
// web-app host reads of its app.
#include "AppCentreRig.h"

#include "appcentre/FuncInfo.h"
#include "appcentre/UserAppList.h"
#include "appcentre/WebAppRules.h"

namespace oxa::test {
namespace {

using UserAppList = AppCentreRig;

TEST_F(UserAppList, TheSwitchChangesTheFirstServiceOfItsCodeOnly)
{
    WriteApps({{"A1", "甲"}, {"A2", "乙"}, {"A2", "丙"}});
    const std::string before = ReadFile("SysCfg/UserApp.xml");

    // A code no service carries: searched, nothing written.
    EXPECT_EQ(userapps::SetServiceUse(AppFile(), u"NONE", 0), 0);
    EXPECT_EQ(ReadFile("SysCfg/UserApp.xml"), before);
    EXPECT_EQ(userapps::IsServiceInstalled(AppFile(), u"NONE"), 0);

    // A code twice: the first one only.
    EXPECT_EQ(userapps::SetServiceUse(AppFile(), u"A2", 0), 0);
    std::vector<std::string> uses;
    userapps::ForEachService(AppFile(), {u"FuncName", u"IsUse"}, [&](const CStringArray& texts, CMarkup&) {
        uses.push_back(U8(texts[0]) + "=" + U8(texts[1]));
        return true;
    });
    EXPECT_EQ(uses, (std::vector<std::string>{"甲=1", "乙=0", "丙=1"}));
    EXPECT_EQ(userapps::IsServiceInstalled(AppFile(), u"A2"), 1);

    // Off again to off: the same value, saved again.
    EXPECT_EQ(userapps::SetServiceUse(AppFile(), u"A2", 0), 0);
    EXPECT_EQ(userapps::IsServiceInstalled(AppFile(), u"A1"), 1);
}

TEST_F(UserAppList, AListWithoutServicesOrFileGivesNothing)
{
    // No file: every reader finds nothing and the switch fails.
    EXPECT_EQ(userapps::SetServiceUse(AppFile(), u"A1", 1), -1);
    EXPECT_EQ(userapps::IsServiceInstalled(AppFile(), u"A1"), 0);
    EXPECT_EQ(userapps::ForEachService(AppFile(), {u"FuncCode"}, [](const CStringArray&, CMarkup&) { return true; }),
              -1);

    WriteFile("SysCfg/UserApp.xml", "<UserApp><other/></UserApp>");
    EXPECT_EQ(userapps::SetServiceUse(AppFile(), u"A1", 1), 0);
    EXPECT_EQ(userapps::IsServiceInstalled(AppFile(), u"A1"), 0);
    int seen = 0;
    EXPECT_EQ(userapps::ForEachService(AppFile(), {u"FuncCode"}, [&](const CStringArray&, CMarkup&) {
        ++seen;
        return true;
    }), 1);
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(ReadFile("SysCfg/UserApp.xml"), "<UserApp><other/></UserApp>");

    WriteFile("SysCfg/UserApp.xml", "not xml <");
    EXPECT_EQ(userapps::SetServiceUse(AppFile(), u"A1", 1), -1);
}

// The reader looks each child up after the one before: a child out of order reads empty.
TEST_F(UserAppList, ChildrenAreReadInTheFilesOrder)
{
    WriteFile("SysCfg/UserApp.xml", "<r><serviceList><service><FuncName>甲</FuncName><FuncCode>A</FuncCode>"
                                    "<IsUse>0</IsUse></service></serviceList></r>");
    std::vector<std::string> read;
    userapps::ForEachService(AppFile(), {u"FuncCode", u"FuncName", u"IsUse"}, [&](const CStringArray& texts, CMarkup&) {
        for (int i = 0; i < texts.GetSize(); ++i)
            read.push_back(U8(texts[i]));
        return true;
    });
    EXPECT_EQ(read, (std::vector<std::string>{"A", "", "0"}));
}

// The switch saves through a new file renamed over the list: when that cannot be written the old list stays.
TEST_F(UserAppList, AFailedSaveKeepsTheOldList)
{
    WriteApps({{"A1", "甲"}});
    const std::string before = ReadFile("SysCfg/UserApp.xml");
    std::filesystem::create_directories(Path("SysCfg/UserApp.xml.saving"));
    EXPECT_EQ(userapps::SetServiceUse(AppFile(), u"A1", 0), -1);
    EXPECT_EQ(ReadFile("SysCfg/UserApp.xml"), before);
    std::filesystem::remove_all(Path("SysCfg/UserApp.xml.saving"));
    EXPECT_EQ(userapps::SetServiceUse(AppFile(), u"A1", 0), 0);
    EXPECT_NE(ReadFile("SysCfg/UserApp.xml"), before);
}

TEST(FuncInfo, TheRecordStartsWithTheListsDefaults)
{
    const CFuncInfo info;
    EXPECT_EQ(info.FuncStyle, 1);
    EXPECT_EQ(info.Width, 1);
    EXPECT_EQ(info.Height, 1);
    EXPECT_EQ(info.IsNormal, 1);
    EXPECT_EQ(info.IsUse, 0);
    EXPECT_FLOAT_EQ(info.Rating, 5.0f);
    EXPECT_FLOAT_EQ(info.Price, 0.0f);
    EXPECT_EQ(U8(info.LimitVersion), "2.0.0.0");
    EXPECT_EQ(U8(info.Version), "2.0.0.0");
    EXPECT_EQ(info.FuncId, 0);
    EXPECT_EQ(info.m_bFromStore, 0);
    EXPECT_FALSE(info.m_imgIcon.IsValid());
    for (HGDIOBJ object : info.m_hObjects)
        EXPECT_EQ(object, nullptr);
    EXPECT_TRUE(info.m_arrTexts.IsEmpty());
    CStringArray texts;
    userapps::FuncInfoTexts(info, texts);
    ASSERT_EQ(texts.GetSize(), userapps::kFuncTextCount);
    EXPECT_EQ(U8(texts[24]), "5.00");
}

TEST_F(UserAppList, TheHostTakesItsAppsAddressAndSizeLastOneWinning)
{
    WriteApps({{"C1", "计算器", "0|0|1", "c.png", "1", "0", "3", "http://a/old", "300", "200"},
               {"C2", "计算器", "0|0|1", "c.png", "1", "0", "3", "http://a/calc", "800", "600"},
               {"C3", "空", "0|0|1", "c.png", "1", "0", "3", "https://a/e", "", ""}});
    webapp::AppPage page = webapp::LoadServiceInfo(AppFile(), u"计算器");
    EXPECT_EQ(U8(page.strUrl), "http://a/calc");
    EXPECT_EQ(page.nWidth, 824);
    EXPECT_EQ(page.nHeight, 631);
    page = webapp::LoadServiceInfo(AppFile(), u"空");
    EXPECT_EQ(page.nWidth, 24);
    EXPECT_EQ(page.nHeight, 31);
    page = webapp::LoadServiceInfo(AppFile(), u"没有");
    EXPECT_TRUE(page.strUrl.IsEmpty());
    EXPECT_EQ(page.nWidth, 24);
    EXPECT_EQ(page.nHeight, 31);

    int left = 0, top = 0;
    webapp::CentredOrigin(1280, 900, 824, 631, left, top);
    EXPECT_EQ(left, 228);
    EXPECT_EQ(top, 134);

    struct Case {
        const char16_t* url;
        bool loads;
    };
    for (const Case& c : {Case{u"http://a/b", true}, Case{u"https://a", true}, Case{u"file:///etc/passwd", false},
                          Case{u"javascript:alert(1)", false}, Case{u"", false}, Case{u"calc.exe", false}})
        EXPECT_EQ(webapp::MayLoad(c.url), c.loads) << U8(c.url);
}

} // namespace
} // namespace oxa::test
