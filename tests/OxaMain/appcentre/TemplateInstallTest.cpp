// The install routine of the finished templates: only plain "*.ndf" names,
// each at most 2 MiB, equal to its listed MD5 and read whole as a template;
// the replaced template kept under "New"; every failure stops the routine with
// the files installed before left installed.
#include "AppCentreRig.h"

#include "appcentre/printmode/PrintModeRules.h"
#include "appcentre/printmode/TemplateInstall.h"
#include "print/PrinterDemoOrder.h"

#include <platform/kits/MD5Checksum.h>
#include <platform/kits/Note.h>

namespace oxa::test {
namespace {

// A whole template of the print kit's format, with a text of its own.
std::string Template(const std::string& text)
{
    return "OxaNote 1\npage name=A4 width=2100 height=2970 orientation=1\n"
           "object type=4 x=10 y=10 width=300 height=60 text=" +
           text + "\nend\n";
}

std::string Md5(const std::string& bytes)
{
    return U8(CMD5Checksum::GetMD5(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())));
}

class TemplateInstall : public AppCentreRig {
protected:
    void List(const std::string& contents) { services.SetText("/tlx/sc/ajax_fileList", R"({"contents":)" + contents + "}"); }
    printmode::InstallResult Install(CPrinterDemoOrder* record = nullptr)
    {
        return printmode::InstallOrderTemplates(WorkPath(), u"P1", u"shop", record);
    }
};

TEST_F(TemplateInstall, AnAcceptedTemplateReplacesTheOldOneWhoseCopyIsKept)
{
    ASSERT_TRUE(platform::kits::print::IsNoteTemplateText(Template("新")));
    WriteFile("NoteFiles/SaleBill.ndf", Template("旧"));
    services.SetDownload("SaleBill.ndf", {200, Template("新")});
    services.SetDownload("PurBill.ndf", {200, Template("进货")});
    List(R"([{"fileName":"SaleBill.ndf","md5":")" + Md5(Template("新")) +
         R"("},{"fileName":""},{"other":1},{"fileName":"PurBill.ndf"}])");
    CPrinterDemoOrder record;
    record.OrderCode = u"P1";
    int shown = 0;
    const auto result = printmode::InstallOrderTemplates(WorkPath(), u"P1", u"shop", &record, [&] { ++shown; });
    EXPECT_TRUE(result.bFinished);
    EXPECT_EQ(result.nInstalled, 2);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(ReadFile("NoteFiles/SaleBill.ndf"), Template("新"));
    EXPECT_EQ(ReadFile("NoteFiles/PurBill.ndf"), Template("进货")) << "a new name has no older copy";
    EXPECT_EQ(ReadFile("AdvService/PrintMode/New/SaleBill.ndf"), Template("旧"));
    EXPECT_FALSE(Exists("AdvService/PrintMode/New/PurBill.ndf"));
    EXPECT_EQ(ReadFile("AdvService/PrintMode/New/P1-SaleBill.ndf"), Template("新"));
    EXPECT_TRUE(Exists("AdvService/PrintMode/Oled"));
    EXPECT_EQ(record.IsUse, 1);
    EXPECT_EQ(U8(record.DownFiles), "SaleBill.ndf,PurBill.ndf");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"更新打印模版成功，请在对应的功能中使用新模板！"});
    const auto downloads = services.RequestsTo("/tlx/sc/downLoadFile");
    ASSERT_EQ(downloads.size(), 2u);
    EXPECT_EQ(downloads[0].Param("orderNumb"), "P1");
    EXPECT_EQ(downloads[0].Param("userName"), "shop");

    // Installed again: the copy in "New" now holds what the first install put there.
    EXPECT_TRUE(Install().bFinished);
    EXPECT_EQ(ReadFile("AdvService/PrintMode/New/SaleBill.ndf"), Template("新"));
    Boxes();
}

TEST_F(TemplateInstall, ARefusedFileInstallsNothingOfIt)
{
    const std::string before = Template("旧");
    WriteFile("NoteFiles/SaleBill.ndf", before);
    struct Case {
        std::string listed;
        AppServicesStandIn::File download;
        const char* message;
    };
    const Case cases[] = {
        {R"({"fileName":"..\\SaleBill.ndf"})", {200, Template("x")}, "下载的打印模版无效：..\\SaleBill.ndf（文件名不可用）"},
        {R"({"fileName":"../../etc/x.ndf"})", {200, Template("x")}, "下载的打印模版无效：../../etc/x.ndf（文件名不可用）"},
        {R"({"fileName":"SaleBill.exe"})", {200, Template("x")}, "下载的打印模版无效：SaleBill.exe（不是打印模版文件）"},
        {R"({"fileName":"SaleBill.ndf"})", {200, std::string(printmode::kTemplateLimit + 1, 'x')},
         "下载的打印模版无效：SaleBill.ndf（文件超过2M）"},
        {R"({"fileName":"SaleBill.ndf","md5":"00000000000000000000000000000000"})", {200, Template("x")},
         "下载的打印模版无效：SaleBill.ndf（校验值不符）"},
        {R"({"fileName":"SaleBill.ndf"})", {200, "#!/bin/sh\nrm -rf /\n"}, "下载的打印模版无效：SaleBill.ndf（不是可用的打印模版）"},
        {R"({"fileName":"SaleBill.ndf"})", {404, ""}, "下载打印模版失败，请重试!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        services.SetDownload("SaleBill.ndf", c.download);
        services.SetDownload("SaleBill.exe", c.download);
        List("[" + c.listed + "]");
        const auto result = Install();
        EXPECT_FALSE(result.bFinished);
        EXPECT_EQ(result.nInstalled, 0);
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.message});
        EXPECT_EQ(ReadFile("NoteFiles/SaleBill.ndf"), before);
        EXPECT_FALSE(Exists("AdvService/PrintMode/New/SaleBill.ndf"));
        EXPECT_FALSE(Exists("AdvService/PrintMode/New/P1-SaleBill.ndf"));
        EXPECT_FALSE(Exists("NoteFiles/SaleBill.ndf.part"));
    }
}

TEST_F(TemplateInstall, AFailureMidListKeepsTheEarlierFiles)
{
    services.SetDownload("SaleBill.ndf", {200, Template("新")});
    List(R"([{"fileName":"SaleBill.ndf"},{"fileName":"Missing.ndf"},{"fileName":"PurBill.ndf"}])");
    services.SetDownload("PurBill.ndf", {200, Template("进货")});
    const auto result = Install();
    EXPECT_EQ(result.nInstalled, 1);
    EXPECT_FALSE(result.bFinished);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"下载打印模版失败，请重试!"});
    EXPECT_EQ(ReadFile("NoteFiles/SaleBill.ndf"), Template("新"));
    EXPECT_FALSE(Exists("NoteFiles/PurBill.ndf")) << "nothing after the failure";
}

TEST_F(TemplateInstall, AListThatIsNoneNamesNothing)
{
    for (const char* reply : {"", "Offline", "not json", R"({"contents":{}})", R"({"contents":[{"fileName":""}]})",
                              R"({"other":[]})"}) {
        SCOPED_TRACE(reply);
        services.SetText("/tlx/sc/ajax_fileList", reply);
        EXPECT_EQ(Install().nInstalled, 0);
        EXPECT_EQ(Boxes(), std::vector<std::string>{"读取文件列表有误，请重试！"});
    }
    EXPECT_TRUE(services.RequestsTo("/tlx/sc/downLoadFile").empty());
}

} // namespace
} // namespace oxa::test
