// A reply's result set read straight into a ResultTable reads, cell by cell, as
// the same reply parsed into values and read through JsonText, JsonInt, JsonReal.
#include "TransportTestSupport.h"

#include "client/MVGetJsonData.h"
#include "client/ResultTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace oxa::test;

namespace {

// Puts one reply text through two readers, CMarlow::ParseReply into a Json tree and
// CMarlow::ParseTableReply into a ResultTable plus a reply for the other members, and requires
// them to agree. ReplyText turns a named sample into the text, and ExpectSameCells walks the table
// against the tree, with TreeCell fetching the tree's side and SameReal comparing the doubles. The
// samples carry no expected values of their own: the tree is the yardstick. Two more tests cut one
// reply at each length and fill a table from a reply that is already parsed.
struct ReplyRow {
    const char* name;
    // Null marks a text that ReplyText builds in code. A new null entry needs its own branch
    // there, or it silently gets the deeply nested text.
    const char16_t* text;
};

// Awkward replies: escapes, characters of every kind, numbers at their edges, shapes the
// page never gets, and text that is no JSON at all.
const ReplyRow kReplies[] = {
    {"report lines", u"{\"rst\":1,\"msg\":\"\",\"flds\":[\"product_id\",\"opt_on\",\"code\",\"qty\",\"amt\"],"
                     u"\"rows\":[[12,\"2025-01-02\",\"XS-0001\",2,-12.5],[13,\"2025-01-03\",\"XS-0002\",1.25,3e2]]}"},
    {"escapes", u"{\"rst\":1,\"flds\":[\"a\"],\"rows\":[[\"q\\\"b\\\\s\\/f\\bx\\fy\\nz\\rw\\tv\"]]}"},
    {"ascii \\u", u"{\"rst\":1,\"flds\":[\"\\u0061\"],\"rows\":[[\"\\u0041\\u007e\"]]}"},
    {"\\u beyond ascii", u"{\"rst\":1,\"flds\":[\"a\"],\"rows\":[[\"\\u00e9\\u4e2d\"]]}"},
    {"\\u surrogate pair", u"{\"rst\":1,\"flds\":[\"a\"],\"rows\":[[\"x\\ud83d\\ude00y\"]]}"},
    {"\\u lone surrogate", u"{\"rst\":1,\"flds\":[\"a\"],\"rows\":[[\"x\\ud800\"]]}"},
    {"\\u zero", u"{\"rst\":1,\"flds\":[\"a\"],\"rows\":[[\"ab\\u0000cd\"]]}"},
    {"bad escapes", u"{\"rst\":1,\"flds\":[\"a\"],\"rows\":[[\"\\x\"]]}"},
    {"short \\u", u"{\"rst\":1,\"flds\":[\"a\"],\"rows\":[[\"\\u12\"]]}"},
    {"chinese", u"{\"rst\":1,\"msg\":\"成功\",\"flds\":[\"名称\"],\"rows\":[[\"可口可乐\"],[\"阳光小学小卖部\"]]}"},
    {"trail byte 0x5C", u"{\"rst\":1,\"msg\":\"運\",\"flds\":[\"a\"],\"rows\":[[\"運鉢塡\"],[\"x運\\\\\"]]}"},
    {"only in gb18030", u"{\"rst\":1,\"flds\":[\"a\"],\"rows\":[[\"\u00a9\u20ac\u0080\u3400\"],[\"\uE5E5\"]]}"},
    {"outside the basic plane", u"{\"rst\":1,\"flds\":[\"a\"],\"rows\":[[\"😀𠀀\"]]}"},
    {"raw control characters", u"{\"rst\":1,\"flds\":[\"a\"],\"rows\":[[\"a\tb\x01" u"c\"]]}"},
    {"raw zero", nullptr},        // built below
    {"nulls and bools", u"{\"rst\":1,\"flds\":[\"a\",\"b\",\"c\",null],\"rows\":[[null,true,false,null]]}"},
    {"big ints", u"{\"rst\":1,\"flds\":[\"a\"],\"rows\":[[9223372036854775807],[9223372036854775808],"
                 u"[18446744073709551615],[18446744073709551616],[-9223372036854775808],"
                 u"[-9223372036854775809],[3000000000],[-3000000000],[2147483647],[-2147483648],[0],[-0]]}"},
    {"reals", u"{\"rst\":1,\"flds\":[\"a\"],\"rows\":[[-12.5],[-0.0],[0.1],[123456789.123456789],[1.005],"
              u"[-1e-7],[2.5E+10],[1E-2],[1e3],[3.4e38],[1.7976931348623157e308],[2.2250738585072014e-308],"
              u"[4.9e-324],[1e-400],[1e400],[-1e400],[123e-2]]}"},
    {"loose number forms", u"{\"rst\":1,\"flds\":[\"a\"],\"rows\":[[01],[1.],[.5],[+1],[-]]}"},
    {"numbers as text", u"{\"rst\":1,\"flds\":[\"a\"],\"rows\":[[\"12abc\"],[\" -3.5\"],[\"\"],[\"1e3\"],[\"x\"]]}"},
    {"empty rows", u"{\"rst\":1,\"flds\":[],\"rows\":[]}"},
    {"empty row", u"{\"rst\":1,\"flds\":[\"a\",\"b\"],\"rows\":[[],[1],[1,2,3]]}"},
    {"no result set", u"{\"rst\":1,\"msg\":\"ok\"}"},
    {"empty object", u"{}"},
    {"rows before flds", u"{\"rows\":[[1]],\"flds\":[\"a\"],\"rst\":1}"},
    {"rows not an array", u"{\"rst\":1,\"flds\":[\"a\"],\"rows\":{\"x\":1}}"},
    {"row not an array", u"{\"rst\":1,\"flds\":[\"a\"],\"rows\":[1,\"x\",null,[2]]}"},
    {"cells nested", u"{\"rst\":1,\"flds\":[\"a\",\"b\"],\"rows\":[[[1,2],{\"k\":\"v\"}]]}"},
    {"flds not an array", u"{\"rst\":1,\"flds\":\"a,b\",\"rows\":[[1]]}"},
    {"flds with an empty last name", u"{\"rst\":1,\"flds\":[\"a\",\"\"],\"rows\":[[1,2]]}"},
    {"flds of numbers", u"{\"rst\":1,\"flds\":[1,2.5,true],\"rows\":[[1,2,3]]}"},
    {"twice the same member", u"{\"rst\":1,\"rst\":2,\"flds\":[\"a\"],\"rows\":[[1]],\"rows\":[[2]]}"},
    {"nested members", u"{\"rst\":1,\"data\":{\"a\":[1,{\"b\":\"中運\"}],\"c\":null},\"list\":[\"x\",-2.5,1e5],"
                       u"\"flds\":[\"a\"],\"rows\":[[1]]}"},
    {"escaped keys", u"{\"r\\u0073t\":1,\"fl\\u0064s\":[\"a\"],\"ro\\u0077s\":[[5]]}"},
    {"blanks everywhere", u" \r\n\t{ \"rst\" : 1 ,\n \"flds\" : [ \"a\" , \"b\" ] ,\t\"rows\" : [ [ 1 , \"x\" ] , "
                          u"[ ] ] } \n"},
    {"trailing comma", u"{\"rst\":1,\"flds\":[\"a\"],\"rows\":[[1],],}"},
    {"comment", u"{\"rst\":1, // note\n\"flds\":[\"a\"],\"rows\":[[1]]}"},
    {"after the object", u"{\"rst\":1,\"flds\":[\"a\"],\"rows\":[[1]]} tail"},
    {"two objects", u"{\"rst\":1}{\"rst\":2}"},
    {"cut off", u"{\"rst\":1,\"flds\":[\"a\"],\"rows\":[[1],[2"},
    {"cut inside a text", u"{\"rst\":1,\"flds\":[\"a\"],\"rows\":[[\"abc"},
    {"single quotes", u"{'rst':1}"},
    {"bare word", u"{\"rst\":1,\"flds\":[\"a\"],\"rows\":[[nul]]}"},
    {"array root", u"[1,2]"},
    {"number root", u"5"},
    {"not json", u"<html>error</html>"},
    {"empty", u""},
    {"nested too deep", nullptr}, // built below
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so a failure
// shows the sample's name and not the bytes of the struct.
void PrintTo(const ReplyRow& row, std::ostream* os)
{
    *os << row.name;
}

CString ReplyText(const ReplyRow& row)
{
    if (row.text)
        return CString(row.text);
    // The zero is added as one counted character, because a CString made from a literal would stop
    // at it and lose the rest of the text.
    if (std::strcmp(row.name, "raw zero") == 0)
        return CString(u"{\"rst\":1,\"flds\":[\"a\"],\"rows\":[[\"a") + CString(u'\0', 1) + u"b\"]]}";
    // The fallback for a null text: 5000 arrays inside the object's member, so 5001 levels
    // counting the object, and properly closed so that depth is the only thing unusual about it.
    return CString(u"{\"rst\":1,\"data\":") + CString(u'[', 5000) + CString(u']', 5000) + u"}";
}

bool SameReal(double a, double b)
{
    // The bits are compared because == would take 0.0 and -0.0 for the same number. Two NaNs match
    // whatever their bits, since == never holds for them.
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// The tree's answer for a table position, with the table's numbering: row -1 is the field names, 0
// and up are the rows. A position outside the tree gives a null value, which the callers then read
// through JsonText, JsonInt and JsonReal like a real cell.
const Json::Value& TreeCell(const Json::Value& tree, int row, int col)
{
    // Static because the function returns a reference, and a local value would be gone by the time
    // the caller reads it.
    static const Json::Value null;
    const Json::Value& rows = JsonMember(tree, "rows");
    // The condition groups as row == -1 ? flds : (rows is an array and row is in range ? rows[row]
    // : null). Row -2 therefore ends at null and never reaches the index.
    const Json::Value& cells = row == -1 ? JsonMember(tree, "flds") : rows.isArray() && row >= 0 &&
                                                                              row < static_cast<int>(rows.size())
                                                                          ? rows[row]
                                                                          : null;
    // A row that is itself no array has no columns. In "rows":[1,"x",null,[2]] the first three
    // rows read as null at column 0, and only row 3 gives 2.
    if (!cells.isArray() || col < 0 || col >= static_cast<int>(cells.size()))
        return null;
    return cells[col];
}

// Every cell of the table (and a few beyond it) against the tree's.
void ExpectSameCells(const ResultTable& table, const Json::Value& tree)
{
    const Json::Value& rows = JsonMember(tree, "rows");
    // HasRows is not RowCount() > 0: "rows":[] must give true with a count of 0, while a missing
    // "rows" or an object in its place gives false.
    EXPECT_EQ(table.HasRows(), rows.isArray());
    EXPECT_EQ(table.RowCount(), rows.isArray() ? static_cast<int>(rows.size()) : 0);
    EXPECT_EQ(table.JoinedFieldNames(), CMVGetJsonData::JoinFieldNames(tree, u"flds"));
    // The widest of the field names and the rows, since a row may be longer than the header. With
    // two names and rows of 0, 1 and 3 cells it is 3, and the loop below reads columns -1 to 4.
    int widest = 0;
    for (int row = -1; row < table.RowCount(); ++row)
        widest = std::max(widest, row == -1 ? table.FieldCount() : table.CellCount(row));
    // Starts one before the field names and ends one past the last row, so both ends must answer
    // as null without reading outside the table.
    for (int row = -2; row <= table.RowCount(); ++row) {
        for (int col = -1; col <= widest + 1; ++col) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", column " << col);
            const Json::Value& cell = TreeCell(tree, row, col);
            EXPECT_EQ(table.Text(row, col), JsonText(cell));
            EXPECT_EQ(table.Int(row, col), JsonInt(cell));
            EXPECT_TRUE(SameReal(table.Real(row, col), JsonReal(cell)))
                << table.Real(row, col) << " against " << JsonReal(cell);
            EXPECT_EQ(table.IsNull(row, col), cell.isNull());
            // Only a cell that is a JSON string may hand out a pointer. For a number, a bool or a
            // null it must be nullptr, whatever Text returns for them.
            const char16_t* data = table.TextData(row, col);
            EXPECT_EQ(data != nullptr, cell.isString());
            if (data) {
                // The pointer comes without a length, so CString reads up to the first zero. This
                // holds only if the table keeps each text terminated.
                EXPECT_EQ(CString(data), JsonText(cell));
            }
        }
    }
}

class ResultTableReading : public ::testing::TestWithParam<ReplyRow> {
  protected:
    // GoogleTest builds a new fixture for each parameter, so a list filled for one reply does not
    // carry over to the next.
    CMVMainDlg m_main;
};

// With the main window's list of characters ending in the byte 0x5C, and with none listed.
TEST_P(ResultTableReading, ReadsAsTheParsedReplyReads)
{
    const CString text = ReplyText(GetParam());
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "backslash list" : "no list");
        if (listed)
            FillBackslashChars(m_main);
        else
            m_main.m_arrBackslashChars.RemoveAll();
        Json::Value tree(Json::objectValue);
        // A member set beforehand in both targets. If the parse fails, the reply must still hold
        // it; if it succeeds, the reply must treat it just as the tree does.
        tree["kept"] = 7;
        const BOOL parsed = CMarlow::ParseReply(text, tree);

        Json::Value reply(Json::objectValue);
        reply["kept"] = 7;
        ResultTable table;
        // Leaves one row holding 1 in the table, so the checks below also prove that a parse drops
        // old rows, even a parse that fails.
        table.StartRows(); // something left from before
        table.StartRow();
        table.AddInt(1);
        // Both readers must accept and refuse the same texts. It is an ASSERT because the rest
        // relies on one verdict for both.
        ASSERT_EQ(CMarlow::ParseTableReply(text, reply, table), parsed);
        if (!parsed) {
            EXPECT_EQ(JsonInt(JsonMember(reply, "kept")), 7) << "a reply that is no JSON object leaves it alone";
            EXPECT_EQ(table.RowCount(), 0);
            EXPECT_FALSE(table.HasRows());
            continue;
        }
        ExpectSameCells(table, tree);
        // The expected remainder is made from the tree by taking the result set out, so no sample
        // has to list its other members.
        Json::Value others = tree;
        others.removeMember("flds");
        others.removeMember("rows");
        EXPECT_EQ(reply, others) << "the reply keeps every member but the result set";
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, ResultTableReading, ::testing::ValuesIn(kReplies),
                         [](const ::testing::TestParamInfo<ReplyRow>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name + "_" + std::to_string(info.index);
                         });

// A reply cut off anywhere is read as the parser reads it, and never past its end.
TEST(ResultTableCutReplies, EveryCutReadsAsTheParsedCut)
{
    CMVMainDlg main;
    FillBackslashChars(main);
    const CString whole(u"{\"rst\":1,\"msg\":\"成功\",\"flds\":[\"id\",\"name\",\"qty\"],"
                        u"\"rows\":[[1,\"可乐\\n\",-2.5e1],[2,null,true]],\"n\":[1,{\"a\":\"b\"}]}");
    // Goes from the empty text up to and including the whole reply, so cuts fall inside names,
    // escapes, numbers and nested values.
    for (int length = 0; length <= whole.GetLength(); ++length) {
        SCOPED_TRACE(testing::Message() << "cut at " << length);
        const CString cut = whole.Left(length);
        Json::Value tree;
        const BOOL parsed = CMarlow::ParseReply(cut, tree);
        Json::Value reply;
        ResultTable table;
        ASSERT_EQ(CMarlow::ParseTableReply(cut, reply, table), parsed);
        // A refused cut leaves no tree to compare with, so there the equal return values are the
        // whole check.
        if (parsed)
            ExpectSameCells(table, tree);
    }
}

// A table taken from a parsed reply: the result set leaves the reply and reads as it did.
TEST(ResultTableTaken, FromAParsedReplyReadsAsItsCells)
{
    Json::Value tree;
    // The three rows differ in kind: plain cells, a nested array beside a null, and a bare 5 that
    // is no row at all.
    ASSERT_TRUE(CMarlow::ParseReply(u"{\"rst\":1,\"flds\":[\"a\",\"b\"],\"rows\":[[1,\"中\"],[[2],null],5]}", tree));
    // TakeFrom takes members out of the value it is given, so it works on a copy and the tree
    // stays whole for the comparison.
    Json::Value reply = tree;
    ResultTable table;
    table.TakeFrom(reply);
    ExpectSameCells(table, tree);
    EXPECT_FALSE(reply.isMember("flds"));
    EXPECT_FALSE(reply.isMember("rows"));
    EXPECT_EQ(JsonInt(JsonMember(reply, "rst")), 1);
}

} // namespace
