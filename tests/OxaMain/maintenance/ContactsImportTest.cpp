// The SMS address book imported from a workbook, against a real service:
// partners found by their exact name, groups without letter case, rejected
// rows with their reasons and their export, and where the rows are read.
#include "ClientHarness.h"

#include "client/MVGetJsonData.h"
#include "maintenance/DataImprotDlg.h"

#include <platform/CodePage.h>
#include <platform/Paths.h>
#include <platform/Process.h>
#include <platform/kits/SheetWriter.h>
#include <platform/kits/WorkbookReader.h>
#include <platform/mfc/FileDialog.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

namespace fs = std::filesystem;

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// One sheet row, with the fields in column order. A title row is simply the first BookRow of a
// list.
struct BookRow {
    std::u16string group, name, mobile;
};

class ContactsImport : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The box recorder and its answer are static and outlive a test, so leftovers are dropped
        // and the answer is set anew each time.
        ClientHarness::TakeBoxes();
        ClientHarness::AnswerBoxesWith(2); // "否": no export unless a test asks
    }
    void TearDown() override
    {
        // The hooks set by the export test refer to its local variables, so they must not stay
        // installed after it.
        platform::SetFileDialogHook({});
        platform::SetShellOpenHook({});
    }

    fs::path Root() const { return fs::path(m_harness.NativeWorkPath()); }
    CString Program(const fs::path& path) const { return platform::FromNativePath(path.string()); }

    // A workbook whose used range starts at (firstRow, firstCol), counted from 1;
    // a row's cells left empty are not written. A mobile of digits only is a number cell.
    CString Book(const std::string& file, int firstRow, int firstCol, const std::vector<BookRow>& rows)
    {
        platform::kits::SheetWriter sheet;
        for (size_t i = 0; i < rows.size(); ++i) {
            // The writer counts rows and columns from 0. Book(..., 3, 2, ...) therefore starts at
            // row index 2 and column index 1, which is cell B3.
            const int row = firstRow - 1 + static_cast<int>(i);
            const int col = firstCol - 1;
            const BookRow& r = rows[i];
            if (!r.group.empty())
                sheet.SetText(row, col, r.group);
            if (!r.name.empty())
                sheet.SetText(row, col + 1, r.name);
            if (!r.mobile.empty()) {
                // The first row is excepted and stays text even with digits only. In low.xlsx the
                // mobile of 甲 is thus a text cell and those of 乙 and 丙 are number cells, so the
                // import meets both kinds. Eleven digits fit a double exactly.
                if (r.mobile.find_first_not_of(u"0123456789") == std::u16string::npos && i > 0)
                    sheet.SetNumber(row, col + 2, std::stod(platform::WideToUtf8(r.mobile)), 0);
                else
                    sheet.SetText(row, col + 2, r.mobile);
            }
        }
        const CString path = Program(Root() / file);
        // This is EXPECT because ASSERT returns without a value and cannot be used in a function
        // that returns one.
        EXPECT_TRUE(sheet.Save(path));
        return path;
    }

    Json::Value Raw(const char* cmd, Json::Value fields = Json::Value(Json::objectValue))
    {
        // The fields were passed by value, so adding the command leaves the caller's object
        // unchanged.
        fields["cmd"] = cmd;
        return m_harness.Raw(fields);
    }
    // name -> mobile of the partners of a kind.
    std::map<std::string, std::string> Partners(int kind)
    {
        Json::Value q;
        q["tye"] = kind;
        // The rows come back as arrays in the order of this list, so the indexes below depend on
        // it: 1 is the name, 2 the tel, 3 the mobile. The map's value joins the last two, as in
        // "010-2/010-2".
        q["flds"] = "id,name,tel,mobile";
        std::map<std::string, std::string> found;
        // The reply is kept in a variable because a range-for over a part of a temporary would
        // outlive the temporary. A reply without rows gives an empty map.
        const Json::Value reply = Raw("company.q", q);
        for (const Json::Value& row : reply["rows"])
            found[row[1].asString()] = row[2].asString() + "/" + row[3].asString();
        return found;
    }
    std::map<std::string, int> Groups()
    {
        // Here the id is in column 0 and the name in column 1. The names keep their letter case,
        // so "vip" and "VIP" would be two entries.
        std::map<std::string, int> found;
        const Json::Value reply = Raw("grp.q");
        for (const Json::Value& row : reply["rows"])
            found[row[1].asString()] = row[0].asInt();
        return found;
    }
    // name -> "group id/mobile" of every contact.
    std::multimap<std::string, std::string> Contacts()
    {
        Json::Value q;
        q["flds"] = "name,grp_id,mobile";
        // A multimap keeps contacts of the same name apart, so a contact added twice shows up as a
        // count of 2.
        std::multimap<std::string, std::string> found;
        const Json::Value reply = Raw("linkman.q", q);
        for (const Json::Value& row : reply["rows"])
            found.emplace(row[0].asString(), std::to_string(row[1].asInt()) + "/" + row[2].asString());
        return found;
    }
    int AddGroup(const char* name)
    {
        Json::Value g;
        g["name"] = name;
        const Json::Value reply = Raw("grp.i", g);
        EXPECT_EQ(reply["rst"].asInt(), 1) << name;
        return reply["id"].asInt();
    }
    void AddContact(int group, const char* name, const char* mobile)
    {
        Json::Value c;
        c["grp_id"] = group;
        c["name"] = name;
        c["mobile"] = mobile;
        EXPECT_EQ(Raw("linkman.i", c)["rst"].asInt(), 1) << name;
    }
    void AddCustomer(const CString& name, const CString& tel)
    {
        // The customer is added through the client's own call, with the same number as tel and
        // mobile, so a later check can see both being replaced. A failed ASSERT here leaves only
        // this helper, not the test.
        Json::Value reply;
        ASSERT_TRUE(
            CMVGetJsonData().AddCompany(1, name, u"", name, tel, tel, u"", u"", u"", u"", u"", u"0", u"", reply));
    }

    ClientHarness m_harness;
    CDataImprotDlg m_dlg;
};

TEST_F(ContactsImport, PartnersByTheirExactNameGroupsWithoutCaseAndRejectedRowsWithTheirReasons)
{
    AddCustomer(u"李四", u"010-1");
    AddCustomer(u"张三丰", u"010-2");
    const int vip = AddGroup("VIP");
    AddContact(vip, "王五", "13800000000");
    // The service may have groups of its own, so the test compares with this count and not with a
    // fixed number.
    const std::map<std::string, int> before = Groups();

    // Of the ten rows below the title, 张三, 新供应商, 赵六, 钱七 and 孙八 are added, 李四 and the existing
    // contact 王五 count as updated, and the last three each lack a field: 5 + 2 + 3 = 10.
    const CString book = Book("book.xlsx", 1, 1,
                              {
                                  {u"分组名称", u"联系人", u"手机号码"},
                                  {u"客户", u"李四", u"13900000001"},
                                  {u"客户", u"张三", u"13900000002"}, // not the customer 张三丰
                                  {u"供应商", u"新供应商", u"13900000003"},
                                  {u"vip", u"赵六", u"13900000004"},
                                  {u"同学", u"钱七", u"13900000005"},
                                  {u"同学", u"孙八", u"13900000006"},
                                  {u"VIP", u"王五", u"13800000000"},
                                  {u"同学", u"", u"139"},
                                  {u"", u"周九", u"139"},
                                  {u"同学", u"吴十", u""},
                              });
    // The answer is 1 although three rows were rejected; rows that were taken over are enough for
    // it.
    EXPECT_EQ(m_dlg.ImportContactsExcel(book), 1);

    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].caption), "导入提示");
    EXPECT_EQ(Utf8(boxes[0].text),
              "您共处理10条记录,其中：5条增加，2条更新,3条无效！\r\n\r\n您需要导出不成功的数据吗？\r\n");
    EXPECT_EQ(boxes[0].iconKind, 48);
    EXPECT_EQ(boxes[0].buttonMode, 4);

    const std::map<std::string, std::string> customers = Partners(1);
    // Both numbers were 010-1 before, so the import replaces the tel as well as the mobile.
    EXPECT_EQ(customers.at("李四"), "13900000001/13900000001") << "the customer of that name is updated";
    EXPECT_EQ(customers.at("张三丰"), "010-2/010-2") << "a longer name is another customer";
    EXPECT_EQ(customers.at("张三"), "13900000002/13900000002");
    EXPECT_EQ(Partners(2).count("新供应商"), 1u);

    const std::map<std::string, int> groups = Groups();
    // Rows under 客户 and 供应商 become partners and add no group. The two rows under 同学 share the one
    // group that the first of them creates.
    EXPECT_EQ(groups.size(), before.size() + 1) << "only 同学 is new; vip is VIP";
    ASSERT_EQ(groups.count("同学"), 1u);
    const std::multimap<std::string, std::string> contacts = Contacts();
    EXPECT_EQ(contacts.count("王五"), 1u) << "a contact already there is not added again";
    EXPECT_EQ(contacts.find("赵六")->second, std::to_string(vip) + "/13900000004");
    EXPECT_EQ(contacts.find("钱七")->second, std::to_string(groups.at("同学")) + "/13900000005");
    EXPECT_EQ(contacts.find("孙八")->second, std::to_string(groups.at("同学")) + "/13900000006");
    EXPECT_EQ(contacts.count("周九") + contacts.count("吴十"), 0u);
}

TEST_F(ContactsImport, OnlyRejectedRowsAnswerZeroAndTheirExportKeepsTheFirstFieldAsText)
{
    // Each row lacks a different field, so each gets its own reason. The group "123" looks like a
    // number on purpose, for the check of the cell kind at the end.
    const CString book = Book("bad.xlsx", 1, 1,
                              {
                                  {u"分组名称", u"联系人", u"手机号码"},
                                  {u"123", u"", u"13900000001"},
                                  {u"", u"周九", u"13900000002"},
                                  {u"同学", u"吴十", u""},
                              });
    const fs::path exported = Root() / "failed.xlsx";
    std::vector<platform::FileDialogRequest> asked;
    // The hook stands in for the save dialog: it keeps the request, so the suggested name can be
    // checked, and answers with a path inside the test's work folder.
    platform::SetFileDialogHook([&](const platform::FileDialogRequest& request, int*) -> std::optional<CString> {
        asked.push_back(request);
        return Program(exported);
    });
    std::vector<std::string> opened;
    // The finished export is handed to the shell to be opened. The path is recorded in native form
    // to be comparable with the one chosen above.
    platform::SetShellOpenHook([&](const CString& path) {
        opened.push_back(platform::NativePath(path));
        return true;
    });
    ClientHarness::AnswerBoxesWith(1); // "是": export them
    // No row was taken over, so the answer is 0 even though the export itself succeeds.
    EXPECT_EQ(m_dlg.ImportContactsExcel(book), 0);

    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    // Further boxes may follow once the export is accepted, so only the first one is checked.
    ASSERT_GE(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text),
              "您共处理3条记录,其中：0条增加，0条更新,3条无效！\r\n\r\n您需要导出不成功的数据吗？\r\n");
    ASSERT_EQ(asked.size(), 1u);
    // Only the beginning of the suggested name is compared; what follows it is left open.
    EXPECT_EQ(Utf8(asked[0].fileName).rfind("导入失败的通讯录_", 0), 0u) << Utf8(asked[0].fileName);
    EXPECT_EQ(opened, std::vector<std::string>{exported.string()});

    platform::kits::WorkbookSheet sheet;
    CString reason;
    ASSERT_TRUE(platform::kits::ReadWorkbook(Program(exported), sheet, reason)) << Utf8(reason);
    // The export repeats the title row and adds the reason as a fourth column. The mobiles were
    // number cells in the source and must come back as plain digits, not in exponent form.
    const std::vector<std::vector<std::string>> expected = {
        {"分组名称", "联系人", "手机号码", "失败原因"},
        {"123", "", "13900000001", "联系人为空"},
        {"", "周九", "13900000002", "组名为空"},
        {"同学", "吴十", "", "手机号码为空"},
    };
    for (int row = 1; row <= 4; ++row) {
        for (int col = 1; col <= 4; ++col) {
            // The sheet counts from 1 and the vectors from 0, hence the shift.
            EXPECT_EQ(platform::WideToUtf8(sheet.Text(row, col)), expected[row - 1][col - 1])
                << "row " << row << " column " << col;
        }
    }
    EXPECT_EQ(sheet.Cell(2, 1).kind, platform::kits::WorkbookValueKind::Text) << "the group 123 stays a text";
}

TEST_F(ContactsImport, AUsedRangeBelowTheTitleRowIsReadFromItsFirstToItsLastRow)
{
    // Columns B to D, rows 3 to 5: no title row, and the last row is 5, not the row count 3.
    const CString book = Book("low.xlsx", 3, 2,
                              {
                                  {u"朋友", u"甲", u"13900000011"},
                                  {u"朋友", u"乙", u"13900000012"},
                                  {u"朋友", u"丙", u"13900000013"},
                              });
    // Reading only rows 1 to 3 would find just 甲, and skipping the first used row as a title would
    // lose 甲. Three added rows rule out both.
    EXPECT_EQ(m_dlg.ImportContactsExcel(book), 1);
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].caption), "系统提示");
    // Without rejected rows the summary has another caption, names no invalid rows and does not
    // ask about an export.
    EXPECT_EQ(Utf8(boxes[0].text), "您共处理3条记录,其中：3条增加，0条更新！");
    EXPECT_EQ(boxes[0].iconKind, 96);
    const std::multimap<std::string, std::string> contacts = Contacts();
    for (const char* name : {"甲", "乙", "丙"})
        EXPECT_EQ(contacts.count(name), 1u) << name;
}

TEST_F(ContactsImport, AnUnreadableFileImportsNothing)
{
    const fs::path path = Root() / "notes.xlsx";
    // The name has the right extension but the content is no workbook, so the failure comes from
    // reading the file.
    std::ofstream(path) << "just text";
    EXPECT_EQ(m_dlg.ImportContactsExcel(Program(path)), 0);
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "no summary follows";
    // The message must name the file in the program's path form. The reason after the colon is not
    // compared.
    EXPECT_EQ(Utf8(boxes[0].text).rfind("无法读取文件" + Utf8(Program(path)) + "：", 0), 0u);
    EXPECT_TRUE(Contacts().empty());
}

} // namespace
} // namespace oxa::test
