// The partner import: the row checks as tables over sheets and texts, then the
// customer and supplier imports of workbooks against a real store.
#include "PartnerTransferRig.h"

#include "framework/ImportSheetRows.h"
#include "partners/PartnerImport.h"
#include "partners/PartnerImportRules.h"

#include <platform/kits/WorkbookReader.h>

#include <gtest/gtest.h>

#include <fstream>

namespace oxa::test {
namespace {

using platform::kits::WorkbookCell;
using platform::kits::WorkbookSheet;
using platform::kits::WorkbookValueKind;

// Rows and columns count from 1 here, the way the reader under test addresses a sheet: row 1 is
// where titles go and column 2 is B.
void Put(WorkbookSheet& sheet, int row, int col, const char16_t* text)
{
    WorkbookCell cell;
    cell.kind = WorkbookValueKind::Text;
    cell.text = text;
    sheet.Set(row, col, cell);
}

// A cell that is a number as a spreadsheet stores it, so the reader has to do the formatting
// itself.
void PutNumber(WorkbookSheet& sheet, int row, int col, double value)
{
    WorkbookCell cell;
    cell.kind = WorkbookValueKind::Number;
    cell.number = value;
    // std::to_string writes six decimals, "12.500000" for 12.5. The row reader is expected to give
    // eight, "12.50000000", so this text cannot pass for its result.
    cell.text = platform::Utf8ToWide(std::to_string(value));
    sheet.Set(row, col, cell);
}

// ---- rules ----

TEST(PartnerImportRules, AmountsAreFormattedAndBoundedByTheirWholePart)
{
    // What the cell holds, the same amount with two decimals, and whether its whole part has at
    // most nine digits.
    struct Case {
        const char16_t* read;
        const char* formatted;
        bool inRange;
    };
    // The bound lies at nine whole digits on both sides of zero. What cannot be read as plain
    // digits comes out as "0", without decimals, and counts as in range, so such a row is imported
    // with no amount instead of being rejected.
    const Case cases[] = {
        {u"999999999.99000001", "999999999.99", true},
        {u"-999999999.99000001", "-999999999.99", true},
        {u"999999999.99600005", "1000000000.00", false}, // rounds up to ten digits
        {u"1000000000.00000000", "1000000000.00", false},
        {u"-1000000000", "-1000000000.00", false},
        {u"12.5", "12.50", true},
        {u"", "0", true},    // an empty or unreadable cell
        {u"abc", "0", true}, // a text that is no number
        {u"1e5", "0", true}, // not digits only
        {u"0001.5", "1.50", true},
        {u"100000000000000000000", "100000000000000000000.00", false},
    };
    for (const Case& c : cases) {
        const CString formatted = partnerimport::FormatImportAmount(c.read);
        EXPECT_EQ(U8(formatted), c.formatted) << U8(c.read);
        // The range check gets the formatted text, not the text read, so rounding decides:
        // 999999999.996 still has nine whole digits, but 1000000000.00 has ten and is refused.
        EXPECT_EQ(partnerimport::IsAmountInRange(formatted), c.inRange) << U8(c.read);
    }
    // Eighteen digits, nine of them leading zeros. The text goes straight to the range check
    // because the formatter would strip the zeros first, as it does with 0001.5.
    EXPECT_TRUE(partnerimport::IsAmountInRange(u"000000000999999999.00")) << "leading zeros are no digits";
}

TEST(PartnerImportRules, RowsComeFromTheUsedRange)
{
    // Where the first of three filled cells lies, and the rows that are then expected to count as
    // data.
    struct Case {
        const char* what;
        int row, col;
        long first, last;
    };
    const Case cases[] = {
        {"titles in row 1", 1, 1, 2, 3},
        {"from row 3 all is data", 3, 1, 3, 5},
        {"from column B", 1, 2, 2, 3},
    };
    for (const Case& c : cases) {
        WorkbookSheet sheet;
        // Three cells down one column. Starting in row 1 they fill rows 1 to 3, of which the first
        // is taken as titles, leaving 2 to 3; starting in row 3 they fill 3 to 5 and all are data.
        for (int r = 0; r < 3; ++r)
            Put(sheet, c.row + r, c.col, u"甲");
        const importsheet::Rows range = importsheet::UsedRows(sheet);
        EXPECT_EQ(range.nFirst, c.first) << c.what;
        EXPECT_EQ(range.nLast, c.last) << c.what;
        // The used range also gives the left edge, so a table that starts in column B is read from
        // B.
        EXPECT_EQ(range.nColumn, c.col) << c.what;
    }
    // The last row comes before the first, so a loop from first to last runs no turn and needs no
    // check of its own.
    const importsheet::Rows none = importsheet::UsedRows(WorkbookSheet());
    EXPECT_LT(none.nLast, none.nFirst) << "an empty sheet reads no row";
}

TEST(PartnerImportRules, CellsAreCutAndCleaned)
{
    // The table starts in column 2 here, so each field lies one column further right than in a
    // table from A: name 2, contact 3, telephone 4, amount 10, remark 11.
    WorkbookSheet sheet;
    // Both texts are longer than their field takes, so a missing cut shows in the lengths checked
    // below.
    const std::u16string longName(60, u'名'), longRemark(120, u'备');
    Put(sheet, 2, 2, longName.c_str());
    // The blanks at the ends go and the bar becomes its full-width form. RejectLine sets plain
    // bars between fields, so a bar left in a text would read as one more field.
    Put(sheet, 2, 3, u" 张|三 ");
    // The comma turns full-width and the apostrophe becomes an asterisk, even in a telephone
    // number.
    Put(sheet, 2, 4, u"138,0013'8000");
    PutNumber(sheet, 2, 10, 12.5);
    Put(sheet, 2, 11, longRemark.c_str());
    const partnerimport::PartnerRow row = partnerimport::ReadPartnerRow(sheet, 2, 2);
    EXPECT_EQ(row.strName.GetLength(), partnerimport::kNameMax);
    EXPECT_EQ(U8(row.strLinkman), "张｜三");
    EXPECT_EQ(U8(row.strTel), "138，0013*8000");
    EXPECT_EQ(U8(row.strAmount), "12.50000000");
    EXPECT_EQ(row.strRemark.GetLength(), 100) << "both types keep 100 characters of a remark";
    // The line starts with an apostrophe of its own and has bars around the amount, the two
    // characters the reader has just replaced in the texts.
    EXPECT_EQ(U8(partnerimport::RejectLine(row, u"原因")).substr(0, 1), "'");
    EXPECT_NE(U8(partnerimport::RejectLine(row, u"原因")).find("|12.50000000|"), std::string::npos);

    WorkbookSheet blanks;
    // U+3000 is the full-width blank of Chinese text. A trim that knew ASCII blanks alone would
    // leave it, and the row would pass as having a name.
    Put(blanks, 2, 1, u"\x3000  \x3000");
    EXPECT_TRUE(partnerimport::ReadPartnerRow(blanks, 2, 1).strName.IsEmpty()) << "blanks only are no name";
}

TEST(PartnerImportRules, NamesMatchWithinTheirTypeAtTheLowestId)
{
    // The book answers which partner an imported name updates. Find gives 0 when there is none of
    // that type, which is why a partner without an id is not kept.
    partnerimport::PartnerNameBook book;
    // Ids 9, 4 and 7 in this order, so that neither the first nor the last added is the lowest,
    // and only a true comparison gives 4.
    book.Add(2, 9, u"同名");
    book.Add(2, 4, u"同名");
    book.Add(2, 7, u"同名");
    book.Add(1, 3, u"客户甲");
    book.Add(2, 0, u"无号"); // no id: nothing to update
    EXPECT_EQ(book.Find(2, u"同名"), 4);
    EXPECT_EQ(book.Find(1, u"同名"), 0);
    EXPECT_EQ(book.Find(2, u"客户甲"), 0);
    // A name is looked for in the type other than the one asked about: the customer's name blocks
    // a supplier, but not a customer, who would simply be updated.
    EXPECT_TRUE(book.HeldByOtherType(2, u"客户甲"));
    EXPECT_FALSE(book.HeldByOtherType(1, u"客户甲"));
    EXPECT_TRUE(book.HeldByOtherType(1, u"同名"));
    EXPECT_EQ(book.Find(2, u"无号"), 0);
    EXPECT_EQ(book.Find(2, u"同名 "), 0) << "exact names only";
}

// ---- the imports against a store ----

class PartnerImportScreen : public TransferTest {
  protected:
    // Runs the import with a view that has just its kind set. The result is FALSE when the
    // workbook cannot be read; rejected rows still give TRUE.
    BOOL Import(const PartnerListKind& kind, const CString& path)
    {
        PartnerListView view;
        view.pKind = &kind;
        return partners::ImportPartnersFromFile(view, path);
    }
    // Puts every box on a line of its own for the failure message, so an unexpected box can be
    // read there.
    static std::string Shown(const std::vector<ShownBox>& boxes)
    {
        std::string all;
        for (const ShownBox& box : boxes)
            all += U8(box.caption) + ": " + U8(box.text) + "\n";
        return all;
    }
};

// Eight rows with one case each. Two are added (新供应商, 上限), two update (老供应商 and the second 新供应商),
// and four are set aside: no name, ten digits, a customer's name, and an amount that rounds up to
// ten digits.
TEST_F(PartnerImportScreen, SuppliersTakeNewAndExistingRowsAndSetTheRestAside)
{
    // It starts with an amount and a remark so that the import has something to clear.
    const int old = AddPartner(2, u"老供应商", u"5", u"旧备注");
    const int customer = AddPartner(1, u"客户甲", u"7");
    const std::string remark(80, 'r');
    // None leaves a cell empty. The titles stand in row 1, so the data starts in row 2.
    const CString book = Workbook(
        "suppliers.xlsx",
        "[['供应商名称','联系人','联系电话','传真号码','电子邮箱','QQ号码','联系地址','邮政编码','应付款','备注'],"
        " ['新供应商','王五','13800000000','010-1','a@b.c','123','北京','100000',12.5,None],"
        " ['老供应商',None,'020-2',None,None,None,None,None,'abc',None],"
        " [None,'无名','1',None,None,None,None,None,3,None],"
        " ['大额',None,None,None,None,None,None,None,1000000000,None],"
        " ['客户甲',None,None,None,None,None,None,None,1,None],"
        " ['上限',None,None,None,None,None,None,None,999999999.99,'" +
            remark +
            "'],"
            " ['进位',None,None,None,None,None,None,None,999999999.996,None],"
            " ['新供应商','赵六',None,None,None,None,None,None,-3,None]]");
    // The answer to the export's question for a file. It has to be set before the import, because
    // the export runs inside that call.
    saveAs = "rejected.xlsx";
    EXPECT_TRUE(Import(kSupplierListKind, book));

    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    // One box for the whole run: a rejected row raises none of its own, its reason goes to the
    // exported sheet.
    ASSERT_EQ(boxes.size(), 1u) << Shown(boxes);
    EXPECT_EQ(U8(boxes[0].caption), "导入提示");
    EXPECT_EQ(U8(boxes[0].text),
              "您共处理8条记录,其中：2条增加，2条更新,4条无效！\r\n\r\n您需要导出不成功的数据吗？\r\n");
    EXPECT_EQ(boxes[0].iconKind, 48);
    EXPECT_EQ(boxes[0].buttonMode, 4);

    // The second row of a new name updated the partner the first added.
    const auto added = Find(2, "新供应商");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->linkman, "赵六");
    // The first row had given 13800000000. The second has an empty cell there, and an update
    // writes empty cells too.
    EXPECT_EQ(added->tel, "");
    EXPECT_DOUBLE_EQ(added->amount, -3);
    const auto updated = Find(2, "老供应商");
    ASSERT_TRUE(updated);
    // The same id shows that the record was updated in place, not replaced by a new one.
    EXPECT_EQ(updated->id, old);
    EXPECT_EQ(updated->tel, "020-2");
    EXPECT_EQ(updated->mobile, "020-2") << "the telephone is the mobile number too";
    EXPECT_EQ(updated->remark, "") << "an empty cell clears the field";
    EXPECT_DOUBLE_EQ(updated->amount, 0) << "a text amount is 0";
    ASSERT_TRUE(Find(2, "上限"));
    EXPECT_DOUBLE_EQ(Find(2, "上限")->amount, 999999999.99);
    EXPECT_FALSE(Find(2, "大额"));
    EXPECT_FALSE(Find(2, "进位"));
    // The customer of the name stays as it was: no supplier was made or updated in its name.
    EXPECT_FALSE(Find(2, "客户甲"));
    const auto kept = Find(1, "客户甲");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->id, customer);
    // Still 7, where the rejected supplier row carried 1.
    EXPECT_DOUBLE_EQ(kept->amount, 7);

    // The rejected rows, in sheet order, each with its reason last.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].Find(u"导入失败的供应商欠款"), -1) << U8(asked[0]);
    ASSERT_EQ(opened.size(), 1u);
    const WorkbookSheet sheet = ReadBack("rejected.xlsx");
    EXPECT_EQ(Text(sheet, 1, 1), "供应商名称");
    EXPECT_EQ(Text(sheet, 1, 11), "失败原因");
    // The title row and the four rejected rows; accepted rows are not exported.
    EXPECT_EQ(sheet.RowCount(), 5);
    // This row has no name, so it is recognised by its contact in column 2.
    EXPECT_EQ(Text(sheet, 2, 2), "无名");
    EXPECT_EQ(Text(sheet, 2, 9), "3") << "a number cell of the sheet";
    EXPECT_EQ(Text(sheet, 2, 11), "供应商名称为空！");
    EXPECT_EQ(Text(sheet, 3, 1), "大额");
    // The row reader holds amounts with eight decimals, but the sheet gets a plain number and
    // shows none of them.
    EXPECT_EQ(Text(sheet, 3, 9), "1000000000");
    EXPECT_EQ(Text(sheet, 3, 11), "应付款错误，超过范围！");
    EXPECT_EQ(Text(sheet, 4, 1), "客户甲");
    EXPECT_EQ(Text(sheet, 4, 11), "请输入与客户或供应商不重复的名称！");
    EXPECT_EQ(Text(sheet, 5, 1), "进位");
    EXPECT_EQ(Text(sheet, 5, 11), "应付款错误，超过范围！");

    // The remark of 80 characters is kept whole.
    Json::Value reply;
    ASSERT_TRUE(CMVGetJsonData().ReadRecord(u"companies", Find(2, "上限")->id, CString(), u"remark", reply));
    EXPECT_EQ(U8(JsonText(JsonMember(reply, "remark"))), remark);
}

TEST_F(PartnerImportScreen, CustomersReadFromRowThreeAndColumnB)
{
    // The clash of names the other way round: here a supplier already has the name a customer row
    // brings.
    AddPartner(2, u"供应商乙");
    const CString book = Workbook("customers.xlsx",
                                  "[['客户一','李四','1',None,None,None,None,None,8,'备注'],"
                                  " ['客户二',None,None,None,None,None,None,None,-999999999.99,None],"
                                  " ['供应商乙',None,None,None,None,None,None,None,1,None]]",
                                  3, 2);
    // Set before the import, as the box asks and is answered while Import runs.
    ClientHarness::AnswerBoxesWith(2); // no export of the rejected row
    EXPECT_TRUE(Import(kCustomerListKind, book));
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << Shown(boxes);
    EXPECT_EQ(U8(boxes[0].text),
              "您共处理3条记录,其中：2条增加，0条更新,1条无效！\r\n\r\n您需要导出不成功的数据吗？\r\n");
    EXPECT_TRUE(asked.empty()) << "declined: nothing exported";
    const auto first = Find(1, "客户一");
    ASSERT_TRUE(first) << "row 3 is data";
    EXPECT_EQ(first->linkman, "李四");
    EXPECT_DOUBLE_EQ(first->amount, 8);
    ASSERT_TRUE(Find(1, "客户二"));
    // The lowest amount that is still in range, nine whole digits below zero.
    EXPECT_DOUBLE_EQ(Find(1, "客户二")->amount, -999999999.99);
    EXPECT_FALSE(Find(1, "供应商乙"));
}

TEST_F(PartnerImportScreen, ATemplateWithoutFaultsIsSummedUpPlainly)
{
    AddPartner(1, u"老客户", u"1");
    // Two columns are enough; the fields without a column count as empty.
    const CString book = Workbook("plain.xlsx", "[['客户名称','联系人'], ['老客户','新联系人'], ['新客户','某']]");
    EXPECT_TRUE(Import(kCustomerListKind, book));
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << Shown(boxes);
    // With nothing rejected the caption and the icon change, and the text ends without the
    // question about an export.
    EXPECT_EQ(U8(boxes[0].caption), "系统提示");
    EXPECT_EQ(U8(boxes[0].text), "您共处理2条记录,其中：1条增加，1条更新！");
    EXPECT_EQ(boxes[0].iconKind, 96);
    EXPECT_EQ(Find(1, "老客户")->linkman, "新联系人");
    EXPECT_FALSE(Find(1, "客户名称")) << "the title row is no partner";

    const CString empty = Workbook("empty.xlsx", "[]");
    // A sheet without rows is no failure: the import answers TRUE and sums up zeros.
    EXPECT_TRUE(Import(kCustomerListKind, empty));
    const std::vector<ShownBox> none = ClientHarness::TakeBoxes();
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(U8(none[0].text), "您共处理0条记录,其中：0条增加，0条更新！");
}

TEST_F(PartnerImportScreen, AnUnreadableWorkbookIsRefusedBeforeAnyRow)
{
    // The file opens with the signature of a zip archive, which an xlsx workbook is, so it fails
    // on its content and not on its first bytes. The unnamed stream closes at the end of the
    // statement, so the file is complete before the import reads it.
    std::ofstream(Path("broken.xlsx"), std::ios::binary) << "PK\x03\x04 not a workbook";
    const size_t before = Partners(2).size();
    EXPECT_FALSE(Import(kSupplierListKind, File("broken.xlsx")));
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << Shown(boxes);
    // rfind from position 0 asks whether the text starts so. The reader's own reason follows the
    // colon and is left open.
    EXPECT_EQ(U8(boxes[0].text).rfind("无法读取文件" + U8(File("broken.xlsx")) + "：", 0), 0u) << U8(boxes[0].text);
    EXPECT_EQ(Partners(2).size(), before);
}

TEST_F(PartnerImportScreen, AServiceThatCannotAnswerStopsBeforeAnyRowWithoutASummary)
{
    const CString book = Workbook("stopped.xlsx", "[['客户名称'], ['客户一']]");
    // Killing the running service is not enough if it can be started again, so its executable is
    // broken too.
    harness->KillService();
    harness->BreakServiceExecutable();
    EXPECT_TRUE(Import(kCustomerListKind, book)) << "the list is read again";
    // Other boxes may appear on the way; just the summary is ruled out, since it would report rows
    // that were never handled.
    for (const ShownBox& box : ClientHarness::TakeBoxes())
        EXPECT_EQ(U8(box.text).find("您共处理"), std::string::npos) << "no summary: " << U8(box.text);
    EXPECT_TRUE(asked.empty());
}

} // namespace
} // namespace oxa::test
