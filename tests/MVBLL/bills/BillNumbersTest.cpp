/*
 * Checks how sale, purchase and sale-order bills get their numbers: the lookup that tells whether
 * a number is taken, and CBillNumbering, which settles a number before the save and counts it
 * afterwards. Each test loops over the rows of Kinds(), builds a fresh store, plants bills and
 * counter rows in it, and reads the month's counter back through LastNo. Settle has to run first
 * and may already raise the counter, once per clash. Finish then runs on the same object and adds
 * one more only when the number was drawn from the counter.
 */
#include <MVBLL/BillNumbering.h>
#include <MVBLL/OrderSaleBLL.h>
#include <MVBLL/PurBLL.h>
#include <MVBLL/SaleBLL.h>

#include <LogCapture.h>
#include <MessageAnswerer.h>
#include <OlderLayoutStore.h>
#include <PrintText.h>

#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using oxa::test::LogCapture;
using oxa::test::MessageAnswerer;
using oxa::test::NumberColumns;
using oxa::test::OlderLayoutStore;
using oxa::test::Presets;
using oxa::test::WriteKind;

// One row per bill kind. counterKind is the BillType of its rows in the BillCode table, prefix
// starts its numbers and table holds its bills. otherTable belongs to another kind and shows that
// a number found there does not count. check wraps the CheckBillCode of the kind's own class, so
// that the tests can call all three alike.
struct Kind {
    BillNumberKind kind;
    const char16_t* counterKind;
    const char16_t* prefix;
    const char16_t* table;
    const char16_t* otherTable;
    std::function<int(CppSQLite3DB&, const CString&)> check;
};

// The list is built at the first call and shared by reference afterwards. Comparing two rows'
// table members by pointer therefore works, because both sides come from the same objects.
const std::vector<Kind>& Kinds()
{
    static const std::vector<Kind> kinds = {
        {BillNumberKind::Sale, u"XSD", u"XS", u"SaleBills", u"PurBills",
         [](CppSQLite3DB& db, const CString& code) { return CSaleBLL().CheckBillCode(db, code); }},
        {BillNumberKind::Purchase, u"JHD", u"JH", u"PurBills", u"SaleOrderBills",
         [](CppSQLite3DB& db, const CString& code) { return CPurBLL().CheckBillCode(db, code); }},
        {BillNumberKind::SaleOrder, u"XSDD", u"DD", u"SaleOrderBills", u"SaleBills",
         [](CppSQLite3DB& db, const CString& code) { return COrderSaleBLL().CheckBillCode(db, code); }},
    };
    return kinds;
}

// SCOPED_TRACE messages are narrow text, hence the conversion to UTF-8.
std::string Name(const Kind& kind) { return platform::WideToUtf8(kind.counterKind); }

// "%s" in a case's text stands for the kind's prefix.
CString WithPrefix(const char16_t* pattern, const Kind& kind)
{
    CString text;
    // The pattern itself is the format string: "%s0042" becomes XS0042 for a sale, and a pattern
    // without "%s", such as the empty one, comes out unchanged.
    text.Format(pattern, kind.prefix);
    return text;
}

// The number goes between the quotation marks of the SQL as it stands, so a caller has to double a
// quotation mark inside it.
void AddBill(OlderLayoutStore& store, const CString& table, const CString& code)
{
    store.Exec(u"INSERT INTO " + table + u"(BillCode, BillType, BillDate) VALUES ('" + code + u"', 1, '2014-05-06')");
}

// lastNo is the last number already counted: with 3 for 201405 the next number drawn ends in
// 2014050004.
void AddCounter(OlderLayoutStore& store, const Kind& kind, const CString& month, int lastNo)
{
    CString sql;
    sql.Format(u"INSERT INTO BillCode(BillType, PreCode, YearMonth, LastNO) VALUES ('%s', '%s', '%s', %d)",
               kind.counterKind, kind.prefix, month.GetString(), lastNo);
    store.Exec(sql);
}

// The month's LastNO; -1 when the month has no row.
int LastNo(OlderLayoutStore& store, const Kind& kind, const CString& month)
{
    // The column can hold text, so the cast makes MAX compare numbers; as text, 9999 would rank
    // above 10000. MAX over no rows is NULL, which becomes -1 and stays distinct from a row that
    // holds 0.
    return store.Scalar(u"SELECT IFNULL(MAX(CAST(LastNO AS INTEGER)), -1) FROM BillCode WHERE BillType = '" +
                        CString(kind.counterKind) + u"' AND YearMonth = '" + month + u"'");
}

// Bills numbered <prefix>0001 up to <prefix><last>.
void AddNumberedBills(OlderLayoutStore& store, const Kind& kind, int last)
{
    CString sql;
    // CString::Format turns "%%04d" into "%04d", which SQLite's printf then fills with i, so 101
    // gives XS0101 for a sale. The first row of the recursion is unconditional: a last below 1
    // would still add one bill.
    sql.Format(u"INSERT INTO %s(BillCode, BillType) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
               u"WHERE i < %d) SELECT printf('%s%%04d', i), 1 FROM n",
               kind.table, last, kind.prefix);
    store.Exec(sql);
}

// Both texts are compared whole with the caller's message and searched for in the log, so they
// must match the wording of the numbering code to the character. This one says that a new number
// was tried more than 100 times.
const char16_t kTooManySteps[] = u"生成单据编号错误!err:重新尝试生成新单据编号超过100次!";
// Says that no new number could be had from the counter.
const char16_t kNoNumber[] = u"生成单据编号错误!err:未能从单据编号计数取得新单据编号!";

// The result is a yes or no, not a count: a number stored twice still gives 1. The match is exact
// in case, blanks and length.
TEST(LegacyBillNumbers, ChecksFindExactlyTheNumberInTheKindsOwnTable)
{
    struct Case {
        const char* name;
        const char16_t* asked;
        int expected;
        // Lowers the whole text after the prefix is filled in, so XS2014050001 is asked for as
        // xs2014050001.
        bool lowerCase = false;
    };
    const std::vector<Case> cases = {
        {"a stored number", u"%s2014050001", 1},
        {"a number stored twice", u"%s2014050002", 1},
        {"a number with a quotation mark", u"%s'05", 1},
        {"no bill has it", u"%s2014050003", 0},
        {"case counts", u"%s2014050001", 0, true},
        {"blanks are not trimmed", u"%s2014050001 ", 0},
        {"a start of a number is not the number", u"%s201405000", 0},
        {"the empty number", u"", 0},
        {"only the other kind's table has it", u"%s2014059999", 0},
    };
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(Name(kind));
        OlderLayoutStore store(Presets::None);
        AddBill(store, kind.table, WithPrefix(u"%s2014050001", kind));
        AddBill(store, kind.table, WithPrefix(u"%s2014050002", kind));
        AddBill(store, kind.table, WithPrefix(u"%s2014050002", kind));
        // The doubled mark is SQL escaping, so the stored number is XS'05, which the case asks for
        // with a single mark.
        AddBill(store, kind.table, WithPrefix(u"%s''05", kind));
        // Carries this kind's prefix but sits in the other table, so only a lookup in the wrong
        // table could find it.
        AddBill(store, kind.otherTable, WithPrefix(u"%s2014059999", kind));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            CString asked = WithPrefix(c.asked, kind);
            if (c.lowerCase)
                asked.MakeLower();
            EXPECT_EQ(kind.check(store.db(), asked), c.expected);
        }
    }
}

// A database error must leave both the check and Settle as an exception, and not pass for "number
// is free" or a plain false.
TEST(LegacyBillNumbers, DatabaseErrorsReachTheSavingMethod)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(Name(kind));
        {
            OlderLayoutStore store(Presets::None);
            // Without the bill table the first lookup already fails, for the check and for Settle
            // alike.
            store.Exec(u"DROP TABLE " + CString(kind.table));
            EXPECT_THROW(kind.check(store.db(), u"X0001"), CppSQLite3Exception);
            CString code = u"X0001";
            CString message = u"as passed";
            EXPECT_THROW(CBillNumbering(kind.kind, u"2014-05-06").Settle(store.db(), code, message),
                         CppSQLite3Exception);
        }
        {
            // The clash's count-up fails.
            OlderLayoutStore store(Presets::None);
            // The number has to be taken, because a free number of the caller leaves the counter
            // as it is and would not show the error.
            AddBill(store, kind.table, u"X0001");
            store.Exec(u"DROP TABLE BillCode");
            CString code = u"X0001";
            CString message = u"as passed";
            EXPECT_THROW(CBillNumbering(kind.kind, u"2014-05-06").Settle(store.db(), code, message),
                         CppSQLite3Exception);
        }
    }
}

// An empty or blank number is replaced by LastNO + 1 of the bill date's month; a taken one is
// stepped up until it is free, with one count per clash. Example: LastNO is 3 and 0004 and 0005
// are taken. The proposal 0004 clashes (4), 0005 clashes (5), 0006 is free. Settle leaves 5 and
// Finish makes it 6.
TEST(LegacyBillNumbers, NumbersAndTheCounter)
{
    struct Counter {
        const char16_t* month;
        int lastNo;
    };
    // bills, given and expected are patterns for WithPrefix. lastNoSettled is the counter between
    // Settle and Finish, lastNoSaved the one after Finish.
    struct Case {
        const char* name;
        std::vector<Counter> counter;
        std::vector<const char16_t*> bills;
        const char16_t* given;
        const char16_t* expected;
        const char16_t* month; // the bill date's month, 2014-05-06
        int lastNoSettled;     // -1: the month has no row
        int lastNoSaved;
        // True where the final number came from the counter; in these rows lastNoSaved is one
        // above lastNoSettled, in the others both are equal.
        bool drawn;
    };
    // Numbers that end in no digits cannot be stepped. With LastNO 3 and a taken XSABC, the clash
    // counts to 4 and the counter then offers 2014050005, which Finish counts as 5.
    const std::vector<Case> cases = {
        {"the first bill of a new month", {{u"201404", 12}}, {}, u"", u"%s2014050001", u"201405", 0, 1, true},
        {"after 9999 five digits", {{u"201405", 9999}}, {}, u"", u"%s20140510000", u"201405", 9999, 10000, true},
        {"a free number of the caller stays", {{u"201405", 3}}, {u"%s2014050009"}, u"%s0042", u"%s0042", u"201405", 3, 3,
         false},
        {"the caller's number is trimmed", {{u"201405", 3}}, {}, u"  %s0042\t", u"%s0042", u"201405", 3, 3, false},
        {"blanks only are no number", {{u"201405", 3}}, {}, u"   ", u"%s2014050004", u"201405", 3, 4, true},
        {"a taken number of the caller steps once", {{u"201405", 3}}, {u"%s2014050005"}, u"%s2014050005",
         u"%s2014050006", u"201405", 4, 4, false},
        {"a taken proposal steps on and is counted", {{u"201405", 3}}, {u"%s2014050004", u"%s2014050005"}, u"",
         u"%s2014050006", u"201405", 5, 6, true},
        {"the caller's clash counts in the bill date's month", {{u"201404", 12}}, {u"%s2014040001"}, u"%s2014040001",
         u"%s2014040002", u"201405", 1, 1, false},
        {"a taken number without digits gets the counter's next", {{u"201405", 3}}, {u"%sABC"}, u"%sABC",
         u"%s2014050005", u"201405", 4, 5, true},
        {"a fresh number that is taken steps on", {{u"201405", 3}}, {u"%sABC", u"%s2014050005"}, u"%sABC",
         u"%s2014050006", u"201405", 5, 6, true},
    };
    // Both column layouts must give the same numbers and the same counter.
    for (NumberColumns numbers : {NumberColumns::Numeric, NumberColumns::Text}) {
        for (const Kind& kind : Kinds()) {
            for (const Case& c : cases) {
                SCOPED_TRACE(Name(kind) + ": " + c.name);
                OlderLayoutStore store(Presets::None, numbers);
                for (const Counter& row : c.counter)
                    AddCounter(store, kind, row.month, row.lastNo);
                for (const char16_t* bill : c.bills)
                    AddBill(store, kind.table, WithPrefix(bill, kind));
                // The other kinds' bills never clash.
                for (const Kind& other : Kinds())
                    if (other.table != kind.table)
                        AddBill(store, other.table, WithPrefix(c.expected, kind));

                CBillNumbering numbering(kind.kind, u"2014-05-06");
                CString code = WithPrefix(c.given, kind);
                // Preset so that a successful Settle can be seen to leave the caller's message
                // alone.
                CString message = u"as passed";
                ASSERT_TRUE(numbering.Settle(store.db(), code, message));
                EXPECT_EQ(code, WithPrefix(c.expected, kind));
                EXPECT_EQ(message, u"as passed");
                EXPECT_EQ(numbering.Drawn(), c.drawn);
                // Read before Finish: a drawn number is not counted yet at this point, only the
                // clashes are.
                EXPECT_EQ(LastNo(store, kind, c.month), c.lastNoSettled);

                numbering.Finish(store.db());
                EXPECT_EQ(LastNo(store, kind, c.month), c.lastNoSaved);
            }
        }
    }
}

TEST(LegacyBillNumbers, AHundredStepsAtMost)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(Name(kind));
        {
            // The given number and 99 stepped ones are taken: the 100th step is free.
            OlderLayoutStore store(Presets::None);
            // 0001 to 0100 are taken, so the walk from 0001 ends on 0101, the last step allowed.
            AddNumberedBills(store, kind, 100);
            CString code = WithPrefix(u"%s0001", kind);
            CString message;
            CBillNumbering numbering(kind.kind, u"2014-05-06");
            ASSERT_TRUE(numbering.Settle(store.db(), code, message));
            EXPECT_EQ(code, WithPrefix(u"%s0101", kind));
            // The month had no row before; a hundred clashes alone bring it to 100.
            EXPECT_EQ(LastNo(store, kind, u"201405"), 100);
        }
        {
            OlderLayoutStore store(Presets::None);
            // One more bill than above: the hundredth step lands on 0101, which is taken too.
            AddNumberedBills(store, kind, 101);
            LogCapture log;
            CString code = WithPrefix(u"%s0001", kind);
            CString message = u"as passed";
            CBillNumbering numbering(kind.kind, u"2014-05-06");
            EXPECT_FALSE(numbering.Settle(store.db(), code, message));
            EXPECT_EQ(message, kTooManySteps);
            EXPECT_NE(log.All().find(platform::WideToUtf8(kTooManySteps)), std::string::npos) << log.All();
            // The failure is logged once, not once per step.
            EXPECT_EQ(log.Lines().size(), 1u) << log.All();
            // One count per clash: the given number and a hundred stepped ones.
            EXPECT_EQ(LastNo(store, kind, u"201405"), 101);
        }
    }
}

TEST(LegacyBillNumbers, AFailedProposalIsAskedOnceMore)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(Name(kind));
        {
            OlderLayoutStore store(Presets::None);
            AddCounter(store, kind, u"201404", 12);
            // Only 201404 has a row, so the first draw for 201405 must insert one. That insert
            // fails, and the second try gets through.
            store.FailNthWrite(u"BillCode", 1, WriteKind::Insert);
            MessageAnswerer boxes;
            CString code;
            CString message = u"as passed";
            CBillNumbering numbering(kind.kind, u"2014-05-06");
            ASSERT_TRUE(numbering.Settle(store.db(), code, message));
            EXPECT_EQ(code, WithPrefix(u"%s2014050001", kind));
            // One box for each failed try: one here, two in the block below.
            EXPECT_EQ(boxes.texts().size(), 1u);
            numbering.Finish(store.db());
            EXPECT_EQ(LastNo(store, kind, u"201405"), 1);
        }
        {
            // Twice failed: the saving ends before any bill row, not with an empty number.
            OlderLayoutStore store(Presets::None);
            AddCounter(store, kind, u"201404", 12);
            // Two plans of one row each: whichever counts first fails the first try, the other the second.
            store.FailNthWrite(u"BillCode", 1, WriteKind::Insert);
            store.FailNthWrite(u"BillCode", 1, WriteKind::Insert);
            MessageAnswerer boxes;
            LogCapture log;
            CString code;
            CString message = u"as passed";
            CBillNumbering numbering(kind.kind, u"2014-05-06");
            EXPECT_FALSE(numbering.Settle(store.db(), code, message));
            EXPECT_EQ(message, kNoNumber);
            EXPECT_EQ(boxes.texts().size(), 2u);
            EXPECT_NE(log.All().find(platform::WideToUtf8(kNoNumber)), std::string::npos) << log.All();
            // Neither try left a row for the new month behind.
            EXPECT_EQ(LastNo(store, kind, u"201405"), -1);
        }
    }
}

} // namespace
