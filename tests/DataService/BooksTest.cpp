// Bill numbers and money rows on a store of their own, without a server.
#include "books/BillNumbers.h"
#include "books/Books.h"
#include "books/MoneyBook.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace msbd {
namespace {

// Gives each test a freshly migrated store in a temporary file, opened before the test body and
// closed before its files are deleted.
class BooksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the path, so the tests of one run never share a file.
        path = (std::filesystem::temp_directory_path() /
                ("books-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db"))
                   .string();
        // A file left by a run that was cut short would bring its old rows along; removing a file
        // that is not there is no error.
        std::filesystem::remove(path);
        ASSERT_TRUE(db.Open(path));
        std::string error;
        ASSERT_TRUE(MigrateStore(db, &error)) << error;
    }
    void TearDown() override
    {
        // Closing comes first because some platforms refuse to delete an open file. The two
        // suffixes are SQLite's side files of write-ahead logging.
        db.Close();
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path + suffix);
    }
    std::string path;
    Database db;
};

TEST_F(BooksTest, BillNumbersAreProposedPerKindAndMonthAndStayUnique)
{
    EXPECT_EQ(ProposeBillCode(db, "XSD", "2026-12-05"), "XSD2026120001");
    EXPECT_EQ(ProposeBillCode(db, "XSD", "2026-12-05"), "XSD2026120001") << "proposing reserves nothing";
    EXPECT_EQ(ProposeBillCode(db, "XSDD", "2026-12-05"), "XSDD2026120001");
    EXPECT_EQ(ProposeBillCode(db, "NOPE", "2026-12-05"), "");

    EXPECT_EQ(AssignBillCode(db, "XSD", "2026-12-05", ""), "XSD2026120001");
    db.Run("INSERT INTO sales(id, code, opt_on) VALUES(1, 'XSD2026120001', '2026-12-05')");
    // The day plays no part in the number: 5 and 30 December share the series 202612, so 0002
    // follows.
    EXPECT_EQ(ProposeBillCode(db, "XSD", "2026-12-30"), "XSD2026120002");
    EXPECT_EQ(ProposeBillCode(db, "XSD", "2027-01-02"), "XSD2027010001") << "a new month starts again";

    // The cases run in order on one store, where sales row 1 holds 0001. An empty self means a new
    // bill; {1, ""} names that row, so its own number is kept.
    struct Case {
        const char* name;
        const char* given;
        BillRef self;
        const char* expected;
    } cases[] = {
        {"a free number is kept", " 自编001 ", {}, "自编001"},
        {"a taken number is replaced", "XSD2026120001", {}, "XSD2026120002"},
        {"the bill's own number is no clash", "XSD2026120001", {1, ""}, "XSD2026120001"},
        {"a number of the counter's form moves it", "XSD2026120040", {}, "XSD2026120040"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AssignBillCode(db, "XSD", "2026-12-05", c.given, c.self), c.expected) << c.name;
        EXPECT_FALSE(db.Failed()) << c.name << ": " << db.Error();
    }
    // No sales row carries 0040, yet 0041 comes next: assigning a number of this form is enough to
    // move the counter.
    EXPECT_EQ(ProposeBillCode(db, "XSD", "2026-12-05"), "XSD2026120041");
    db.Run("INSERT INTO sales(id, code, opt_on, is_del) VALUES(2, 'XSD2026120041', '2026-12-05', 1)");
    EXPECT_EQ(ProposeBillCode(db, "XSD", "2026-12-05"), "XSD2026120041") << "deleted bills free their number";
}

TEST_F(BooksTest, MovementsMoveTheAccountAndComeBackOut)
{
    db.Run("INSERT INTO accts(id, name, init_amt, cur_amt) VALUES(9, '银行', 100, 100)");
    // The sign of the amount picks the column: 50 is booked as in_amt 50, and -20 as out_amt 20.
    Movement in{"k1", "2026-12-01", "SKD2026120001", "", 0, 9, kProjectReceipts, kFundPayment, 50.0};
    Movement out{"k2", "2026-12-03", "FKD2026120001", "", 0, 9, kProjectPayments, kFundPayment, -20.0};
    Movement none{"k3", "2026-12-03", "X", "", 0, 9, kProjectPayments, kFundPayment, 0.0};
    EXPECT_GT(AddMovement(db, in), 0);
    EXPECT_GT(AddMovement(db, out), 0);
    EXPECT_EQ(AddMovement(db, none), 0) << "nothing moves, nothing is booked";
    auto balance = [&] { return db.QueryReal("SELECT cur_amt FROM accts WHERE id=9").value_or(-1); };
    EXPECT_DOUBLE_EQ(balance(), 130.0);
    EXPECT_DOUBLE_EQ(db.QueryReal("SELECT in_amt FROM funds WHERE md='k1'").value_or(-1), 50.0);
    EXPECT_DOUBLE_EQ(db.QueryReal("SELECT out_amt FROM funds WHERE md='k2'").value_or(-1), 20.0);
    // The given day itself is left out: the 50 booked on 1 December counts only from the 2nd, and
    // the -20 of the 3rd makes 130 by the 31st.
    EXPECT_DOUBLE_EQ(AccountBalanceBefore(db, 9, "2026-12-01"), 100.0);
    EXPECT_DOUBLE_EQ(AccountBalanceBefore(db, 9, "2026-12-02"), 150.0);
    EXPECT_DOUBLE_EQ(AccountBalanceBefore(db, 9, "2026-12-31"), 130.0);
    // Removal by key takes the 50 back out (130 to 80); removal by row id then returns the 20 (80
    // to 100).
    RemoveMovements(db, "k1");
    EXPECT_DOUBLE_EQ(balance(), 80.0);
    RemoveMovement(db, db.QueryInt("SELECT id FROM funds WHERE md='k2'").value_or(0));
    EXPECT_DOUBLE_EQ(balance(), 100.0);
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM funds").value_or(-1), 0);
    EXPECT_FALSE(db.Failed()) << db.Error();
}

}  // namespace
}  // namespace msbd
