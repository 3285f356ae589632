/*
 * Builds a throwaway program folder for each test and gives the test short ways to fill it, read
 * it back and watch the program's message boxes. AppEntry values pass through ServiceXml and
 * AppListXml into the list that WriteApps puts at the path AppFile names. SetUp finds the root
 * folder, so the path, file and setting helpers are of use only after it has run. Cell and Exec
 * reach the store through the main window's JSON requests under its session id. Text crosses
 * between UTF-8 and CString through U8 and W.
 */
#pragma once
// The app centre's window tests: a program folder of the test's own (the
// ClientHarness's, with a real msbd) that is also the work path, with the
// built skin pictures linked in, an app list written as the test wants it and
// the app services' stand-in named in the system settings.
#include "AppServicesStandIn.h"
#include "ClientHarness.h"
#include "GuiWait.h"
#include "OwnSkinFolder.h"

#include "host/MainHost.h"
#include "host/TextRequests.h"

#include <json/reader.h>
#include <json/value.h>

#include <platform/CodePage.h>
#include <platform/Paths.h>
#include <platform/Profile.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace oxa::test {

inline std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

inline CString W(const std::string& text)
{
    return CString(platform::Utf8ToWide(text));
}

// One service of the app list, the 39 elements in the file's order.
struct AppEntry {
    // Code and name stand first so that a test can write {"A1", "记账"} and leave the rest to the
    // defaults. The initialisation goes by position, so the order of the members matters.
    std::string code;
    std::string name;
    std::string site = "0|0|1|0|0|0|0|0";
    std::string icon = "F3050_B.png";
    std::string use = "1";
    std::string hot = "0";
    std::string style = "1";
    std::string url{};
    std::string width = "1";
    std::string height = "1";
};

inline std::string ServiceXml(const AppEntry& app)
{
    // The values go in without XML escaping, so an entry's text must already be valid element
    // content. The one icon name fills both icon elements.
    std::ostringstream xml;
    xml << "<service><FuncCode>" << app.code << "</FuncCode><FuncName>" << app.name
        << "</FuncName><FuncId>0</FuncId><FuncType>1</FuncType><STORE_ID/><ShelfId/><productType/><productId/>"
           "<productCode/><orderUrl/><storeUrl/><priceLabel/><FuncSite>"
        << app.site << "</FuncSite><Desc/><SmallIcon>" << app.icon << "</SmallIcon><BigIcon>" << app.icon
        << "</BigIcon><FuncStyle>" << app.style << "</FuncStyle><FuncURL>" << app.url << "</FuncURL><Width>"
        << app.width << "</Width><Height>" << app.height
        << "</Height><ResCode/><IsNormal>1</IsNormal><IsNetStore>0</IsNetStore><IsApply>1</IsApply><IsUse>"
        << app.use
        << "</IsUse><OrderNo/><Price>0.00</Price><ReleaseDate/><StartDate/><ExpireDate/>"
           "<LimitVersion>2.0.0.0</LimitVersion><IsRecommend>0</IsRecommend><UseCount>0</UseCount>"
           "<TotalUsers>0</TotalUsers><TotalComments>0</TotalComments><Rating>5.00</Rating>"
           "<Version>2.0.0.0</Version><IsHot>"
        << app.hot << "</IsHot><Remark/></service>";
    return xml.str();
}

inline std::string AppListXml(const std::vector<AppEntry>& apps)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UserApp><serviceList>";
    for (const AppEntry& app : apps)
        xml += ServiceXml(app);
    return xml + "</serviceList></UserApp>\n";
}

class AppCentreRig : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_pMainDlg = &h.Main();
        ClientHarness::AnswerBoxesWith(1);
        // The lines below build on root, so it comes before them. A derived fixture calls this
        // SetUp before its own steps.
        root = h.NativeWorkPath();
        platform::SetModuleFileNameOverride(W(root + "/OxaMain"));
        OwnSkinFolder(std::string(OXA_BIN_DIR) + "/Skin2", root + "/Skin2");
        std::filesystem::create_directories(root + "/NoteFiles");
        WriteSetting(u"PrintOrderService", W(services.Base()));
        // Drops any boxes raised so far, so that a test's first Boxes() tells only of its own
        // steps.
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        h.Main().m_strCloudAccount.Empty();
        // The override would otherwise outlast this test's folder.
        platform::SetModuleFileNameOverride(nullptr);
    }

    std::string Path(const std::string& relative) const { return root + "/" + relative; }
    CString WorkPath() const { return W(root); }
    CString AppFile() const { return W(root + "/SysCfg/UserApp.xml"); }
    void WriteFile(const std::string& relative, const std::string& text) const
    {
        // An ofstream creates no folders, so the parent is made first. The stream is a temporary
        // and is closed at the end of its statement, before the program can read the file.
        std::filesystem::create_directories(std::filesystem::path(Path(relative)).parent_path());
        std::ofstream(Path(relative), std::ios::binary) << text;
    }
    std::string ReadFile(const std::string& relative) const
    {
        // A missing file reads as empty text; Exists tells the two apart.
        std::ifstream in(Path(relative), std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(Path(relative)); }
    void WriteApps(const std::vector<AppEntry>& apps) const { WriteFile("SysCfg/UserApp.xml", AppListXml(apps)); }
    void WriteSetting(const char16_t* key, const CString& value) const
    {
        WritePrivateProfileString(u"OnlineServices", key, value, W(root + "/SysCfg/SysSetting.ini"));
    }
    // The boxes' texts since the last call.
    static std::vector<std::string> Boxes()
    {
        std::vector<std::string> texts;
        for (const ShownBox& box : ClientHarness::TakeBoxes())
            texts.push_back(U8(box.text));
        return texts;
    }
    // A statement on the store; the reply's first cell of the first row, as text.
    std::string Cell(const CString& sql)
    {
        CString reply;
        CString error;
        Json::Value fields;
        fields["sql"] = U8(sql);
        // A failed request gives "?", while a statement without rows gives "", so a test can tell
        // them apart.
        if (!h.Main().ExecJsonText(host::RequestText("sele_sql", h.Main().GetSid(), fields), reply, error))
            return "?";
        Json::Value value;
        Json::Reader().parse(U8(reply), value);
        const Json::Value& rows = value["rows"];
        if (!rows.isArray() || rows.empty() || rows[0].empty())
            return "";
        const Json::Value& cell = rows[0][0];
        // toStyledString ends with a line break, which is cut off: the number 4 becomes "4\n" and
        // then "4".
        return cell.isString() ? cell.asString() : cell.toStyledString().substr(0, cell.toStyledString().size() - 1);
    }
    bool Exec(const CString& sql)
    {
        CString reply;
        CString error;
        Json::Value fields;
        fields["sql"] = U8(sql);
        return h.Main().ExecJsonText(host::RequestText("exec_sql", h.Main().GetSid(), fields), reply, error) != FALSE;
    }

    ClientHarness h;
    AppServicesStandIn services;
    std::string root;
};

} // namespace oxa::test
