// The field feed: how a cited field finds its value and how it is formatted.
#include "PrintTestSupport.h"

#include "client/MVGetJsonData.h"
#include "print/PrintDlg.h"
#include "print/PrintFieldFeed.h"

namespace {

using namespace print_test;

// The two lists are parallel: the third code, Qty, belongs to the third name, 数量. One name carries
// an @ so that the table can ask for it without the sign, and for a plain name with it.
const CString kCodes = u"StoreName|CustName|Qty|Amount|DIsRate|Price|Remark|Note";
const CString kNames = u"商店名称|@客户名称|数量|金额|折扣|单价|备注|说明";

// One line of the table: a single value put into the map, then one question about it. When found
// is false, answer is not looked at, because the caller's text has to stay as it was.
struct FeedCase {
    const char* what;
    const char16_t* row;
    const char16_t* code;
    const char16_t* value;
    const char16_t* type;
    const char16_t* field;
    // The row the question is about: -1 asks for a header value, 1 and up for a bill line. It must
    // agree with the row the value was put under, or the lookup fails although the name matches.
    long askedRow;
    const char16_t* countFormat;
    bool found;
    const char16_t* answer;
};

class PrintFieldFeed : public WorkFolder {};

TEST_F(PrintFieldFeed, FindsAndFormatsByTheTable)
{
    // With %.02f a whole count drops its decimals (12 stays 12) and a broken one gets two (12.5
    // becomes 12.50). With %.00f a zero count prints as empty text, while 10 must keep its last
    // digit. Found with an empty answer is a result of its own, seen for a value holding a bar and
    // for an unknown type.
    const FeedCase cases[] = {
        {"plain name finds @name", u"-1", u"CustName", u"张三", u"varchar", u"客户名称", -1, u"%.02f", true, u"张三"},
        {"@name finds plain name", u"-1", u"StoreName", u"小店", u"varchar", u"@商店名称", -1, u"%.02f", true, u"小店"},
        {"header asked with a row", u"-1", u"StoreName", u"小店", u"varchar", u"商店名称", 1, u"%.02f", false, u""},
        {"detail asked as header", u"1", u"Qty", u"3", u"varCountfloat", u"数量", -1, u"%.02f", false, u""},
        {"code not cited", u"-1", u"Other", u"x", u"varchar", u"Other", -1, u"%.02f", false, u""},
        {"count 12", u"1", u"Qty", u"12", u"varCountfloat", u"数量", 1, u"%.02f", true, u"12"},
        {"count 12.5", u"1", u"Qty", u"12.5", u"varCountfloat", u"数量", 1, u"%.02f", true, u"12.50"},
        {"count 0", u"1", u"Qty", u"0", u"varCountfloat", u"数量", 1, u"%.02f", true, u"0"},
        {"count 0 without decimals", u"1", u"Qty", u"0", u"varCountfloat", u"数量", 1, u"%.00f", true, u""},
        {"count 7 without decimals", u"1", u"Qty", u"7", u"varCountfloat", u"数量", 1, u"%.00f", true, u"7"},
        {"count 10 without decimals", u"1", u"Qty", u"10", u"varCountfloat", u"数量", 1, u"%.00f", true, u"10"},
        {"amount with symbol", u"1", u"Amount", u"5", u"varMoneyfloat", u"金额", 1, u"%.02f", true, u"¥5.00"},
        {"price with symbol", u"1", u"Price", u"3.456", u"varPricefloat", u"单价", 1, u"%.02f", true, u"¥3.46"},
        {"rate without symbol", u"-1", u"DIsRate", u"85", u"varPricefloat", u"折扣", -1, u"%.02f", true, u"85.00"},
        {"text that looks like a number", u"1", u"Amount", u"12.00", u"varchar", u"金额", 1, u"%.02f", true, u"12.00"},
        {"number text that is no number", u"1", u"Amount", u"abc", u"varMoneyfloat", u"金额", 1, u"%.02f", true,
         u"¥0.00"},
        {"bar in the value", u"1", u"Remark", u"a|b", u"varchar", u"备注", 1, u"%.02f", true, u""},
        {"unknown type", u"1", u"Note", u"1", u"varDate", u"说明", 1, u"%.02f", true, u""},
    };
    for (const FeedCase& c : cases) {
        PrintVariableMap vars;
        CMVGetJsonData::SetPrintVariable(c.row, c.code, c.value, c.type, vars);
        print::PrintNumberFormats formats;
        formats.count = c.countFormat;
        // A marker no case expects, so a lookup that fails but still writes to answer shows up.
        CString answer = u"(unchanged)";
        const bool found = print::FindFieldValue(vars, kCodes, kNames, c.field, c.askedRow, formats, u"¥", answer);
        EXPECT_EQ(found, c.found) << c.what;
        EXPECT_EQ(answer, c.found ? CString(c.answer) : CString(u"(unchanged)")) << c.what;
    }
}

TEST_F(PrintFieldFeed, FirstMatchInKeyOrderAmongRows)
{
    PrintVariableMap vars;
    // Row 1 holds 10, row 2 holds 20 and row 3 holds 30, so an answer taken from the wrong row
    // differs from the expected one.
    for (const char16_t* row : {u"1", u"2", u"3"})
        CMVGetJsonData::SetPrintVariable(row, u"Qty", CString(row) + u"0", u"varCountfloat", vars);
    CMVGetJsonData::SetPrintVariable(u"-1", u"StoreName", u"小店", u"varchar", vars);
    for (long row : {1L, 2L, 3L}) {
        CString answer;
        ASSERT_TRUE(print::FindFieldValue(vars, kCodes, kNames, u"数量", row, {}, u"¥", answer));
        CString expected;
        expected.Format(u"%ld", row * 10);
        EXPECT_EQ(answer, expected) << "row " << row;
    }
}

TEST_F(PrintFieldFeed, TheSecondPutOfARowAndCodeWins)
{
    PrintVariableMap vars;
    CMVGetJsonData::SetPrintVariable(u"1", u"Qty", u"2", u"varCountfloat", vars);
    CMVGetJsonData::SetPrintVariable(u"1", u"Qty", u"9", u"varCountfloat", vars);
    // Row and code together form the key, so the second put replaces the first instead of adding
    // an entry.
    ASSERT_EQ(vars.size(), 1u);
    CString answer;
    ASSERT_TRUE(print::FindFieldValue(vars, kCodes, kNames, u"数量", 1, {}, u"¥", answer));
    EXPECT_EQ(answer, CString(u"9"));
}

TEST_F(PrintFieldFeed, TheDesignerAnswersFromTheSettingsFileWithTheSystemSymbol)
{
    const CString file = SettingsFile(u"销售单");
    // The designer is given no lists here: it has to read the codes and names from the settings
    // file named after its note type.
    Put(file, u"NoteCitation", u"FCode", kCodes);
    Put(file, u"NoteCitation", u"FCitationName", kNames);
    CPrintDlg dlg;
    dlg.m_workPath = m_work;
    dlg.m_noteTypeName = u"销售单";
    CMVGetJsonData::SetPrintVariable(u"1", u"Amount", u"5", u"varMoneyfloat", dlg.m_printVars);
    CString answer = u"x";
    long ignored = 0;
    dlg.OnFieldValueRequest(u"金额", 0, 1, answer, ignored);
    EXPECT_EQ(answer, CString(u"¥5.00"));
    EXPECT_EQ(print::SystemCurrencySymbol(), CString(u"¥"));

    // A note type without settings file finds nothing.
    dlg.m_noteTypeName = u"进货单";
    // The marker is set again, since the first request has overwritten it and the check below
    // relies on an untouched text.
    answer = u"x";
    dlg.OnFieldValueRequest(u"金额", 0, 1, answer, ignored);
    EXPECT_EQ(answer, CString(u"x"));
}

TEST_F(PrintFieldFeed, FieldListHasOneRowPerCode)
{
    // The code list alone sets the number of rows: three codes with two names still make three. A
    // money flag other than 1, here x, reads as false.
    const auto list = print::BuildFieldList(u"A|B|C", u"甲|@乙", u"0|1|1", u"1|0|x");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].citationName, CString(u"甲"));
    EXPECT_EQ(list[0].inEntry, 0);
    EXPECT_TRUE(list[0].isMoney);
    EXPECT_EQ(list[1].citationName, CString(u"@乙"));
    EXPECT_EQ(list[1].inEntry, 1);
    EXPECT_FALSE(list[1].isMoney);
    // Shorter lists leave the rest empty.
    EXPECT_EQ(list[2].citationName, CString());
    EXPECT_EQ(list[2].inEntry, 1);
    EXPECT_FALSE(list[2].isMoney);

    // An empty code list still splits into one empty item, so callers get one row and not none.
    const auto empty = print::BuildFieldList(u"", u"", u"", u"");
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].citationName, CString());
}

TEST_F(PrintFieldFeed, SampleDataReplacesAScreensValue)
{
    const CString sample = Path(u"\\PrintSetFiles\\SystemPrintTestData.ini");
    // The three sets are parallel comma lists: StoreName goes with row -1 and varchar, Qty with
    // row 1 and varCountfloat. Each value stands under its code in the same section.
    Put(sample, u"销售单", u"KeySet", u"StoreName,Qty");
    Put(sample, u"销售单", u"EntryNoSet", u"-1,1");
    Put(sample, u"销售单", u"KeywordTypeSet", u"varchar,varCountfloat");
    Put(sample, u"销售单", u"StoreName", u"样例商店");
    Put(sample, u"销售单", u"Qty", u"3");
    Put(sample, u"进货单", u"KeySet", u"Other");

    PrintVariableMap vars;
    CMVGetJsonData::SetPrintVariable(u"-1", u"StoreName", u"真实商店", u"varchar", vars);
    CMVGetJsonData::SetPrintVariable(u"2", u"Qty", u"8", u"varCountfloat", vars);
    print::MergeSampleData(sample, u"销售单", vars);
    // An entry is keyed row|code and holds value|type. The sample has the same key as the screen's
    // shop name and therefore replaces it.
    EXPECT_EQ(vars[u"-1|StoreName"], CString(u"样例商店|varchar"));
    EXPECT_EQ(vars[u"1|Qty"], CString(u"3|varCountfloat"));
    EXPECT_EQ(vars[u"2|Qty"], CString(u"8|varCountfloat"));
    // The three are the replaced shop name, the added row 1 and the screen's own row 2. The key
    // Other of the second section must not get in.
    EXPECT_EQ(vars.size(), 3u);

    // A note type without a section adds nothing.
    PrintVariableMap none;
    print::MergeSampleData(sample, u"收款单", none);
    EXPECT_TRUE(none.empty());
}

} // namespace
