// The import templates the build writes into Bin/template: every file is there,
// each workbook holds its import's titles in row 1 and nothing below, and the
// text templates hold the bill-line titles as one plain UTF-8 line.
#include <platform/CodePage.h>
#include <platform/kits/WorkbookReader.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Every path in this test starts here; OXA_BIN_DIR is a string macro that comes in from outside
// the file.
const std::filesystem::path kFolder = std::filesystem::path(OXA_BIN_DIR) / "template";

// The order of titles matters: titles[c] is compared with column c + 1 of row 1, and the size of
// the list is the exact column count the workbook must have.
struct Expected {
    const char* file;
    std::vector<const char16_t*> titles;
};

// Copied into two rows of kWorkbooks, so it has to stay above that array: globals in one source
// file are initialised in the order they are defined, and a copy taken earlier would read a vector
// not yet constructed.
const std::vector<const char16_t*> kBillLines = {u"货品代码", u"品名规格(必填)", u"数量", u"原价"};

const Expected kWorkbooks[] = {
    {"客户资料导入模板.xlsx",
     {u"客户名称", u"联系人", u"联系电话", u"传真号码", u"电子邮箱", u"QQ号码", u"联系地址", u"邮政编码", u"应收款",
      u"备注"}},
    {"供应商资料导入模板.xlsx",
     {u"供应商名称", u"联系人", u"联系电话", u"传真号码", u"电子邮箱", u"QQ号码", u"联系地址", u"邮政编码", u"应付款",
      u"备注"}},
    {"大客户批发价资料导入模板.xlsx", {u"往来单位名称", u"品名规格", u"单位", u"大客户批发价"}},
    {"货品资料导入模板.xlsx",
     {u"货品代码", u"品名规格(必填)", u"货品类别", u"主计量单位", u"辅助单位", u"换算率(辅/主)", u"库存数量",
      u"期初成本", u"进货价", u"零售价", u"批发价", u"最高库存", u"最低库存", u"备注"}},
    {"销售资料导入模板.xlsx", kBillLines},
    {"进货资料导入模板.xlsx", kBillLines},
    {"通讯录导入模板.xlsx", {u"分组名称", u"联系人", u"手机号码"}},
};

} // namespace

TEST(ImportTemplates, EachWorkbookHoldsItsImportsTitlesInRowOneOnly)
{
    for (const Expected& e : kWorkbooks) {
        SCOPED_TRACE(e.file);
        const std::filesystem::path path = kFolder / e.file;
        // An ASSERT leaves the whole test, so the workbooks listed after a missing one are not
        // looked at in that run.
        ASSERT_TRUE(std::filesystem::is_regular_file(path));
        platform::kits::WorkbookSheet sheet;
        CString reason;
        ASSERT_TRUE(platform::kits::ReadWorkbook(CString(platform::Utf8ToWide(path.string()).c_str()), sheet, reason));
        EXPECT_EQ(sheet.FirstRow(), 1);
        EXPECT_EQ(sheet.RowCount(), 1) << "no example row: the imports read every row after row 1";
        EXPECT_EQ(sheet.FirstColumn(), 1);
        // Checked before the loop, which runs over the expected titles only: a fourth column in
        // the three-title 通讯录 workbook would go unseen there.
        ASSERT_EQ(sheet.ColumnCount(), static_cast<int>(e.titles.size()));
        for (std::size_t c = 0; c < e.titles.size(); ++c) {
            EXPECT_EQ(sheet.Cell(1, static_cast<int>(c) + 1).kind, platform::kits::WorkbookValueKind::Text);
            EXPECT_EQ(sheet.Text(1, static_cast<int>(c) + 1), e.titles[c]);
        }
    }
}

TEST(ImportTemplates, TheTextTemplatesHoldTheBillLineTitlesAsOnePlainLine)
{
    for (const char* file : {"销售资料导入模板.txt", "进货资料导入模板.txt"}) {
        SCOPED_TRACE(file);
        // Binary mode keeps line ends as they are on disk, so a \r\n ending would not match below.
        std::ifstream in(kFolder / file, std::ios::binary);
        ASSERT_TRUE(in);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, "货品代码,品名规格(必填),数量,原价\n") << "UTF-8 without a byte-order mark, ended by \\n";
    }
}
