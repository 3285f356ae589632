// The app catalogue: message 2038 merges "\upgrade\appstoreInfo_new.xml" into
// the app list once, entries already listed stay as they are, a bad catalogue
// or app list changes nothing, and the missing icons are fetched into
// "\skin2\FunIcon\" under checked names only (a loopback stand-in serves them).
#include "ClientHarness.h"
#include "RecordingStandIn.h"
#include "ShellTestSupport.h"

#include "shell/AppCatalogue.h"
#include "shell/IconDownloader.h"
#include "shell/MVMainDlg.h"

#include <platform/CodePage.h>
#include <platform/kits/Markup.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

namespace fs = std::filesystem;

using Service = std::map<std::string, std::string>;

// The element names of a new service, in the file's order.
const std::vector<std::string> kServiceOrder = {
    "FuncCode",  "FuncName",    "FuncId",       "FuncType",    "STORE_ID",   "ShelfId",    "productType",
    "productId", "productCode", "orderUrl",     "storeUrl",    "priceLabel", "FuncSite",   "Desc",
    "SmallIcon", "BigIcon",     "FuncStyle",    "FuncURL",     "Width",      "Height",     "ResCode",
    "IsNormal",  "IsNetStore",  "IsApply",      "IsUse",       "OrderNo",    "Price",      "ReleaseDate",
    "StartDate", "ExpireDate",  "LimitVersion", "IsRecommend", "UseCount",   "TotalUsers", "TotalComments",
    "Rating",    "Version",     "IsHot",        "Remark"};

// One listed app that the catalogue also names: its counters must survive.
const char kUserApps[] = R"(<?xml version="1.0" encoding="utf-8"?>
<root><serviceList><service><FuncCode>P1</FuncCode><FuncName>记账本</FuncName><FuncId>7</FuncId><IsUse>1</IsUse><UseCount>5</UseCount><IsHot>2</IsHot></service></serviceList></root>
)";

// Binary mode keeps the bytes as they are, so the tests can compare whole files exactly. A file
// that cannot be opened gives an empty string, the same as an empty file, so a test that cares
// about absence asks fs::exists as well.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The children go in unescaped, so a caller must pass well-formed elements.
std::string MainService(const std::string& children)
{
    return "<mainservice>" + children + "</mainservice>";
}

class AppCatalogue : public ::testing::Test {
  protected:
    // The members, and with them the harness, are built before this body runs. Taking the boxes
    // here therefore also drops any shown while the harness started, and a later check for no
    // boxes covers just the test's own steps.
    AppCatalogue() { ClientHarness::TakeBoxes(); }

    // Creates missing parent folders first, because a stream creates none, and replaces a file
    // that is already there. The temporary stream closes at the end of its statement, so the text
    // is on disk before the code under test opens the file.
    void WriteFile(const std::string& relative, const std::string& text)
    {
        const fs::path path = m_root / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void WriteCatalogue(const std::string& services)
    {
        WriteFile("upgrade/appstoreInfo_new.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?><root><mainServiceList>" +
                                                      services + "</mainServiceList></root>");
    }
    // Calls the message handler directly, so no window has to exist. The handler is expected to
    // answer 0 for a bad catalogue too; a test has to look at the files to see what happened.
    void Deliver() { EXPECT_EQ(m_main.OnAppCatalogueReady(0, 0), 0); }

    // The services of the app list, each with its elements' texts and names in order.
    std::vector<Service> Services(std::vector<std::vector<std::string>>* order = nullptr)
    {
        std::vector<Service> services;
        CMarkup xml;
        // Walks from the root element into serviceList. If the file is missing, does not parse or
        // has no such list, the result is empty and order stays untouched, so an unreadable list
        // looks the same as one without services.
        if (!xml.Load(CString(platform::Utf8ToWide((m_root / "SysCfg" / "UserApp.xml").string()))) || !xml.FindElem() ||
            !xml.IntoElem() || !xml.FindElem(u"serviceList") || !xml.IntoElem())
            return services;
        while (xml.FindElem(u"service")) {
            Service service;
            std::vector<std::string> names;
            while (xml.FindChildElem()) {
                // The map keeps one text per element name, the last one if a name repeats, and
                // forgets the file's order. The separate name list keeps both the order and the
                // repeats for the comparison with kServiceOrder.
                service[Utf8(xml.GetChildTagName())] = Utf8(xml.GetChildData());
                names.push_back(Utf8(xml.GetChildTagName()));
            }
            services.push_back(service);
            if (order != nullptr)
                order->push_back(names);
        }
        return services;
    }
    // Returns a pointer into the vector passed in, so that vector must outlive the result and must
    // not change meanwhile. The first service with the code wins and null means none has it; a
    // service without a FuncCode element makes at() throw.
    const Service* Find(const std::vector<Service>& services, const std::string& code)
    {
        for (const Service& service : services)
            if (service.at("FuncCode") == code)
                return &service;
        return nullptr;
    }

    // Must stay the first member: m_main and m_root below are initialised from it, and members are
    // built in the order of their declaration.
    ClientHarness m_harness{ClientHarness::Options{false, false, {}}};
    CMVMainDlg& m_main{m_harness.Main()};
    fs::path m_root{m_harness.NativeWorkPath()};
};

// Calls the merge itself instead of the message handler, so the collected icon addresses can be
// inspected. Each catalogue entry stands for one rule: P1 is listed already, P2 comes twice, P3
// has an empty group and the long diy text, P4 a diy name without a value, and P5 a diy name with
// an empty value.
TEST_F(AppCatalogue, MergeAddsNewAppsOnceAndLeavesListedOnesAlone)
{
    WriteFile("SysCfg/UserApp.xml", kUserApps);
    // P3 names this picture. As it is already in the icon folder, it must not turn up in arrIcons.
    WriteFile("skin2/FunIcon/have.png", "icon");
    // P1 carries another name here than in the app list and must still not be added, which shows
    // that in this merge the code decides, not the name. The catalogue's productId is what ends up
    // in FuncCode.
    WriteCatalogue(
        MainService("<productId>P1</productId><productName>另一个名字</productName><groupName>经营报告</groupName>"
                    "<image>img/app/p1.png</image>") +
        MainService("<productId>P2</productId><productName>进销存</productName><entry>https://apps/p2</entry>"
                    "<orderUrl>https://o/2</orderUrl><storeUrl>https://s/2</storeUrl><image>img/app/icon01.png</image>"
                    "<groupName>店辅管理</groupName><price>12.5</price><desc>说明</desc>"
                    "<newVersionDate>2024-05-01</newVersionDate><salesVolume>321</salesVolume>"
                    "<commentCount>12</commentCount><grade>4</grade><diy>AppType:2:Width:800:Height:600</diy>") +
        MainService("<productId>P2</productId><productName>重复</productName><groupName>常用工具</groupName>") +
        MainService(
            "<productId>P3</productId><productName>三</productName><groupName></groupName>"
            "<image>have.png</image><diy>ID:9:Mode:0:IsNetApp:1:LocaleRes:res7:IsRecommentApp:1:FuncId:3025</diy>") +
        MainService(
            "<productId>P4</productId><productName>四</productName><groupName>其他</groupName><diy>Width</diy>") +
        MainService("<productId>P5</productId><productName>五</productName><groupName>常用工具</groupName>"
                    "<diy>AppType::Width:640</diy>"));
    CStringArray arrIcons;
    // The merge hands each new app to the callback, which writes it through FuncInfoToStrings with
    // 1 as the second argument. The app store's own path, tested further down with 0, goes by the
    // name instead.
    ASSERT_EQ(shell::MergeAppCatalogue(
                  m_harness.WorkPath(), [this](const CFuncInfo& info) { return m_main.FuncInfoToStrings(&info, 1); },
                  arrIcons),
              1);

    std::vector<std::vector<std::string>> order;
    const std::vector<Service> services = Services(&order);
    // Five is the listed P1 plus P2, P3, P4 and P5. The ASSERT also protects the access to
    // services[0] below.
    ASSERT_EQ(services.size(), 5u) << "P1 was listed, P2 came twice";
    const Service& listed = services[0];
    EXPECT_EQ(listed.at("FuncName"), "记账本");
    EXPECT_EQ(listed.at("IsUse"), "1");
    EXPECT_EQ(listed.at("UseCount"), "5");
    EXPECT_EQ(listed.at("IsHot"), "2");
    // Starts at 1 because service 0 is the handwritten P1 with just a few elements. The added
    // services must hold the full set of names in the fixed order, including those whose text is
    // empty.
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_EQ(order[i], kServiceOrder) << "service " << i;

    struct Case {
        const char* code;
        const char* element;
        const char* value;
    };
    // The diy text is read as name:value pairs, so "AppType:2:Width:800:Height:600" gives
    // FuncStyle 2, Width 800 and Height 600. In "AppType::Width:640" the empty value keeps its
    // place: FuncStyle falls back to 1 and Width is still 640. The lone "Width" of P4 gives 1.
    // Numbers are written with two decimals, 12.5 as 12.50 and grade 4 as 4.00. For P3 the FuncId
    // comes from the pair of that name, 3025, and not from ID:9.
    const Case cases[] = {
        {"P2", "FuncName", "进销存"},
        {"P2", "FuncURL", "https://apps/p2"},
        {"P2", "orderUrl", "https://o/2"},
        {"P2", "storeUrl", "https://s/2"},
        {"P2", "SmallIcon", "icon01.png"},
        {"P2", "BigIcon", ""},
        {"P2", "FuncType", "1"},
        {"P2", "Price", "12.50"},
        {"P2", "Desc", "说明"},
        {"P2", "ReleaseDate", "2024-05-01"},
        {"P2", "TotalUsers", "321"},
        {"P2", "TotalComments", "12"},
        {"P2", "Rating", "4.00"},
        {"P2", "FuncStyle", "2"},
        {"P2", "Width", "800"},
        {"P2", "Height", "600"},
        {"P2", "IsNormal", "1"},
        {"P2", "IsNetStore", "0"},
        {"P2", "FuncId", "0"},
        {"P2", "UseCount", "0"},
        {"P2", "IsHot", "0"},
        {"P2", "IsUse", "0"},
        {"P2", "LimitVersion", "2.0.0.0"},
        {"P2", "Version", "2.0.0.0"},
        {"P2", "productId", ""},
        {"P3", "FuncType", "3"},
        {"P3", "SmallIcon", "have.png"},
        {"P3", "IsNormal", "0"},
        {"P3", "IsNetStore", "1"},
        {"P3", "ResCode", "res7"},
        {"P3", "IsRecommend", "1"},
        {"P3", "FuncId", "3025"},
        {"P3", "Price", "0.00"},
        {"P3", "FuncURL", ""},
        {"P4", "FuncType", ""},
        {"P4", "Width", "1"},
        {"P5", "FuncType", "3"},
        {"P5", "FuncStyle", "1"},
        {"P5", "Width", "640"},
    };
    for (const Case& c : cases) {
        const Service* service = Find(services, c.code);
        // Stops the test before a null pointer is used when an app was not added at all.
        ASSERT_NE(service, nullptr) << c.code;
        EXPECT_EQ(service->at(c.element), c.value) << c.code << " " << c.element;
    }
    // Only the missing icons, by their whole address; the listed app's icon too.
    ASSERT_EQ(arrIcons.GetSize(), 2);
    // P1 adds no service, yet its picture is absent from the folder and so is still asked for.
    EXPECT_EQ(arrIcons[0], u"img/app/p1.png");
    EXPECT_EQ(arrIcons[1], u"img/app/icon01.png");
}

// Follows one catalogue from its arrival to its end: after the merge the file lives on under the
// name without "_new", and a further message must leave the app list byte for byte as it was.
TEST_F(AppCatalogue, TheCatalogueIsConsumedOnce)
{
    WriteFile("SysCfg/UserApp.xml", kUserApps);
    const std::string catalogue = "<?xml version=\"1.0\"?><root><mainServiceList>" +
                                  MainService("<productId>P9</productId><productName>九</productName>") +
                                  "</mainServiceList></root>";
    WriteFile("upgrade/appstoreInfo_new.xml", catalogue);
    // The message reaches the window from outside the program.
    ASSERT_TRUE(m_main.CreateEx(0, nullptr, u"main", WS_POPUP, 0, 0, 880, 660, nullptr, nullptr));
    // SendMessage returns only after the window procedure has handled the message, so the files
    // can be checked right away without waiting.
    EXPECT_EQ(::SendMessage(m_main.GetSafeHwnd(), CMVMainDlg::WM_APP_CATALOGUE_READY, 0, 0), 0);
    m_main.DestroyWindow();
    EXPECT_FALSE(fs::exists(m_root / "upgrade" / "appstoreInfo_new.xml"));
    ASSERT_TRUE(fs::exists(m_root / "upgrade" / "appstoreInfo.xml"));
    CMarkup kept;
    ASSERT_TRUE(kept.Load(CString(platform::Utf8ToWide((m_root / "upgrade" / "appstoreInfo.xml").string()))));
    CMarkup original(CString(platform::Utf8ToWide(catalogue)));
    // Both sides pass through CMarkup, so the comparison is about the document's text and not
    // about the raw bytes on disk.
    EXPECT_EQ(kept.GetDoc(), original.GetDoc());
    // P1 from the start and P9 from the catalogue.
    EXPECT_EQ(Services().size(), 2u);

    // The second message finds no new catalogue: nothing is written.
    const std::string list = ReadAll(m_root / "SysCfg" / "UserApp.xml");
    // The window is destroyed by now, so this second delivery goes straight to the handler. It
    // must still answer 0 although there is no catalogue to read.
    Deliver();
    EXPECT_EQ(ReadAll(m_root / "SysCfg" / "UserApp.xml"), list);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// A merge needs both files to be readable. The first two cases spoil the catalogue while the app
// list is good, the last two keep a good catalogue and take away or spoil the app list, so each
// side is shown to be enough to stop the merge.
TEST_F(AppCatalogue, ABadCatalogueOrAppListChangesNothing)
{
    struct Case {
        const char* what;
        const char* catalogue;
        const char* userApps; // null: no app list
    };
    const Case cases[] = {
        {"a malformed catalogue", "<root><mainServiceList><mainservice><productId>P9", kUserApps},
        {"a catalogue that is no XML", "Error", kUserApps},
        {"no app list",
         "<root><mainServiceList><mainservice><productId>P9</productId></mainservice>"
         "</mainServiceList></root>",
         nullptr},
        {"an app list that is no XML",
         "<root><mainServiceList><mainservice><productId>P9</productId></mainservice></mainServiceList></root>",
         "<root><serviceList>"},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left, so that an old file cannot make the checks of this
        // one pass.
        fs::remove_all(m_root / "upgrade");
        fs::remove(m_root / "SysCfg" / "UserApp.xml");
        WriteFile("upgrade/appstoreInfo_new.xml", c.catalogue);
        if (c.userApps != nullptr)
            WriteFile("SysCfg/UserApp.xml", c.userApps);
        Deliver();
        // The catalogue must keep its "_new" name and its content, so it is still there for a
        // later message. As no case has an empty catalogue, this comparison would fail for a
        // missing file too.
        EXPECT_EQ(ReadAll(m_root / "upgrade" / "appstoreInfo_new.xml"), c.catalogue) << c.what;
        EXPECT_FALSE(fs::exists(m_root / "upgrade" / "appstoreInfo.xml")) << c.what;
        // Where there was an app list it must be unchanged, and where there was none the failed
        // merge must not create one.
        if (c.userApps != nullptr)
            EXPECT_EQ(ReadAll(m_root / "SysCfg" / "UserApp.xml"), c.userApps) << c.what;
        else
            EXPECT_FALSE(fs::exists(m_root / "SysCfg" / "UserApp.xml")) << c.what;
    }
    // None of the four failures may show a message box.
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// Pins down the return values. LookupUserApp answers -1 without an app list, 0 when the name is
// not in it and 1 when it is found. FuncInfoToStrings answers 0 for a missing list or a null info,
// and 1 otherwise, even when nothing was added.
TEST_F(AppCatalogue, TheAppStoreAddsByNameAndTheLookupFindsWhatWasAdded)
{
    CString strFuncId, strStyle, strUrl;
    EXPECT_EQ(m_main.LookupUserApp(u"记账本", strFuncId, strStyle, strUrl), -1) << "no app list";
    CFuncInfo info;
    info.FuncCode = u"NEW";
    info.FuncName = u"记账本";
    EXPECT_EQ(m_main.FuncInfoToStrings(&info, 0), 0) << "no app list to load";

    WriteFile("SysCfg/UserApp.xml", kUserApps);
    EXPECT_EQ(m_main.LookupUserApp(u"没有的", strFuncId, strStyle, strUrl), 0);
    EXPECT_EQ(m_main.FuncInfoToStrings(nullptr, 0), 0);
    const std::string before = ReadAll(m_root / "SysCfg" / "UserApp.xml");
    // The answer is 1 although the name is listed already, so 1 does not mean that something was
    // written. The comparison of the file shows that nothing was.
    EXPECT_EQ(m_main.FuncInfoToStrings(&info, 0), 1);
    EXPECT_EQ(ReadAll(m_root / "SysCfg" / "UserApp.xml"), before) << "a listed name adds nothing, whatever its code";

    info.FuncName = u"新应用";
    info.FuncCode = u"P1"; // a listed code: only the name decides here
    info.FuncId = 3100;
    info.FuncStyle = 3;
    info.FuncURL = u"https://apps/new";
    // The code P1 is taken but the name is new, so the app is added and the list grows from one
    // service to two.
    EXPECT_EQ(m_main.FuncInfoToStrings(&info, 0), 1);
    ASSERT_EQ(Services().size(), 2u);
    EXPECT_EQ(m_main.LookupUserApp(u"新应用", strFuncId, strStyle, strUrl), 1);
    // FuncId was set as the number 3100 and comes back as text, like the style.
    EXPECT_EQ(strFuncId, u"3100");
    EXPECT_EQ(strStyle, u"3");
    EXPECT_EQ(strUrl, u"https://apps/new");

    // A file without a serviceList takes nothing and stays as it was.
    WriteFile("SysCfg/UserApp.xml", "<root><other/></root>");
    // A name that no earlier step used, so it is the missing serviceList that keeps the app out
    // and not a duplicate.
    info.FuncName = u"再一个";
    EXPECT_EQ(m_main.FuncInfoToStrings(&info, 1), 1);
    EXPECT_EQ(ReadAll(m_root / "SysCfg" / "UserApp.xml"), "<root><other/></root>");
}

// The name is what follows the last slash, and it must end in a picture extension. Refusal is an
// empty string, which callers have to test for.
TEST_F(AppCatalogue, IconNamesAreBaseNamesOfPicturesOnly)
{
    struct Case {
        const char16_t* image;
        const char16_t* name;
    };
    // Upper case is accepted in the extension and kept in the name. A backslash or a colon is
    // refused rather than cut at, so "..\\..\\evil.png" does not become "evil.png". Only the end
    // of the name counts as its extension: "icon.png.sh" and "icon.png?v=2" are refused, and so is
    // ".png", which has nothing before the dot.
    const Case cases[] = {
        {u"img/app/icon01.png", u"icon01.png"},
        {u"icon.PNG", u"icon.PNG"},
        {u"http://h/a/b.jpeg", u"b.jpeg"},
        {u"http://h/a/b.jpg", u"b.jpg"},
        {u"http://h/a/b.bmp", u"b.bmp"},
        {u"http://h/a/b.gif", u"b.gif"},
        {u"http://h/a/b.ico", u"b.ico"},
        {u"http://h/a/..\\..\\evil.png", u""},
        {u"http://h/a/..", u""},
        {u"http://h/a/", u""},
        {u"", u""},
        {u"http://h/a/run.exe", u""},
        {u"http://h/a/icon.png.sh", u""},
        {u"http://h/a/.png", u""},
        {u"http://h/a/c:x.png", u""},
        {u"http://h/a/icon.png?v=2", u""},
        {u"http://h/a/noext", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::IconFileName(c.image), CString(c.name)) << Utf8(CString(c.image));
}

// Runs the whole way from the message to the file on disk. Three new apps name pictures on the
// same server, and only A's name passes the check.
TEST_F(AppCatalogue, AGoodIconLandsInTheIconFolderAndNothingElseLandsAnywhere)
{
    RecordingStandIn server;
    server.Answer("PNGBYTES");
    WriteFile("SysCfg/UserApp.xml", kUserApps);
    WriteCatalogue(MainService("<productId>A</productId><productName>甲</productName><image>" + server.Base() +
                               "/icons/good.png</image>") +
                   MainService("<productId>B</productId><productName>乙</productName><image>" + server.Base() +
                               "/icons/..\\..\\evil.png</image>") +
                   MainService("<productId>C</productId><productName>丙</productName><image>" + server.Base() +
                               "/icons/tool.exe</image>"));
    Deliver();
    // The icons are fetched by a worker after the handler has returned, so the folder and the
    // request list mean nothing until the downloader is idle.
    ASSERT_TRUE(m_main.m_iconDownloader.WaitIdle(20000));
    const fs::path folder = m_root / "skin2" / "FunIcon";
    EXPECT_EQ(ReadAll(folder / "good.png"), "PNGBYTES");
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(entry.path().filename().string());
    // Comparing the complete listing proves more than a look at good.png: an extra file of any
    // name in the folder fails here.
    EXPECT_EQ(files, std::vector<std::string>{"good.png"}) << "no temporary file is left";
    // One request for three addresses shows that the names of B and C were refused before the
    // server was asked, not after the download.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].path, "/icons/good.png");
    // From skin2/FunIcon, two steps up lead to the work folder and one step up leads to skin2.
    // These are the places where B's picture would land if its dots were followed.
    EXPECT_FALSE(fs::exists(m_root / "evil.png"));
    EXPECT_FALSE(fs::exists(m_root / "skin2" / "evil.png"));
    const std::vector<Service> services = Services();
    // The refusal concerns just the icon: A, B and C are all added next to P1.
    ASSERT_EQ(services.size(), 4u);
    EXPECT_EQ(Find(services, "B")->at("SmallIcon"), "") << "a name that is refused is not listed either";
    EXPECT_EQ(Find(services, "C")->at("SmallIcon"), "");
}

TEST_F(AppCatalogue, TheDownloadRefusesBadAddressesAndKeepsNothingOfAFailure)
{
    RecordingStandIn server;
    const CString folder = shell::IconFolder(m_harness.WorkPath());
    const fs::path native = m_root / "skin2" / "FunIcon";
    const auto at = [&](const std::string& path) { return CString(platform::Utf8ToWide(server.Base() + path)); };
    // The real HTTP download is passed in, so the answers below, including the 404, go through the
    // same transfer code and not through a fake function.
    const shell::DownloadFunction real = [](const CString& url, const CString& path) {
        return CVantorWTS().HttpDownLoadFile(url, path);
    };

    // This address fails on its extension, the next on the backslash in its name, and the two
    // after that on not being web addresses.
    EXPECT_FALSE(shell::DownloadIconInto(folder, at("/a/../x.exe"), real));
    EXPECT_FALSE(shell::DownloadIconInto(folder, at("/a/..\\x.png"), real));
    EXPECT_FALSE(shell::DownloadIconInto(folder, u"img/app/icon01.png", real)) << "no web address";
    EXPECT_FALSE(shell::DownloadIconInto(folder, u"file:///etc/x.png", real));
    // All four refusals must happen before any connection is made.
    EXPECT_TRUE(server.Requests().empty());

    // The 404 carries a body on purpose. Its text must not be stored as an icon, neither under the
    // final name nor under the temporary ".download" one.
    server.Answer("gone", 404);
    EXPECT_FALSE(shell::DownloadIconInto(folder, at("/missing.png"), real));
    EXPECT_FALSE(fs::exists(native / "missing.png"));
    EXPECT_FALSE(fs::exists(native / "missing.png.download"));

    // A failure keeps the icon that was there.
    WriteFile("skin2/FunIcon/old.png", "OLD");
    // The server still answers 404 here, so the old icon has to survive a transfer that really
    // failed.
    EXPECT_FALSE(shell::DownloadIconInto(folder, at("/old.png"), real));
    EXPECT_EQ(ReadAll(native / "old.png"), "OLD");
    server.Answer("NEW");
    // The same address succeeds now, and the existing file is replaced by the new content.
    EXPECT_TRUE(shell::DownloadIconInto(folder, at("/old.png"), real));
    EXPECT_EQ(ReadAll(native / "old.png"), "NEW");
}

// Holding the server's answer freezes the worker in its first download. That makes it certain that
// "/c.png" is queued while the worker runs, and it shows that a second address is not fetched in
// parallel.
TEST_F(AppCatalogue, OneWorkerTakesTheQueueInOrderAndAddressesQueuedWhileItRunsAreFetched)
{
    RecordingStandIn server;
    server.Answer("ICON");
    server.Hold();
    // Declared after the server, so it is destroyed first, while the server still exists.
    shell::IconDownloader downloader;
    const auto urls = [&](std::vector<std::string> paths) {
        CStringArray arr;
        for (const std::string& path : paths)
            arr.Add(CString(platform::Utf8ToWide(server.Base() + path)));
        return arr;
    };
    downloader.Enqueue(m_harness.WorkPath(), urls({"/a.png", "/b.png"}));
    // The worker waits on the first address while more come.
    for (int i = 0; i < 2000 && server.Requests().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The loop above gives up after 2000 waits of 5 milliseconds, about ten seconds, and this
    // check then ends the test. Exactly one request is expected although two addresses are queued.
    ASSERT_EQ(server.Requests().size(), 1u);
    downloader.Enqueue(m_harness.WorkPath(), urls({"/c.png"}));
    EXPECT_EQ(server.Requests().size(), 1u) << "one download at a time";
    server.Release();
    ASSERT_TRUE(downloader.WaitIdle(20000));
    std::vector<std::string> paths;
    for (const auto& request : server.Requests())
        paths.push_back(request.path);
    // "/c.png" joins the end of the running queue, behind "/b.png", which had not been started
    // when it came.
    EXPECT_EQ(paths, (std::vector<std::string>{"/a.png", "/b.png", "/c.png"}));
    for (const char* name : {"a.png", "b.png", "c.png"})
        EXPECT_EQ(ReadAll(m_root / "skin2" / "FunIcon" / name), "ICON") << name;

    // After its end a worker starts again for the next merge.
    downloader.Enqueue(m_harness.WorkPath(), urls({"/d.png"}));
    ASSERT_TRUE(downloader.WaitIdle(20000));
    EXPECT_EQ(ReadAll(m_root / "skin2" / "FunIcon" / "d.png"), "ICON");
}

} // namespace
} // namespace oxa::test
