// The shared print blocks: the store header and the partner block, read back the
// way the print side reads them.
#include <MVBLL/Bound.h>
#include <MVBLL/PrintData.h>

#include <BothNumberColumns.h>
#include <OlderLayoutRows.h>
#include <OlderLayoutSuite.h>
#include <PrintReadBack.h>
#include <PrintText.h>

#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <string>

namespace oxa::test {
namespace {

// Stages the store header and the partner block through CPrintData and checks the rows this leaves
// in SysPrintData. The tests look at them from two sides: Staged lists the rows as stored, while
// PrintReadBack and PrintRowsTheReaderMisses go through the reading side. Rows are filed under a
// bill kind, which the writer and the reader must name alike; this constant is the kind used for
// staging throughout.
constexpr const char16_t* kKind = u"进货单";

// Gives each test a filled SystemInfo row and a way to add partners whose printed fields are all
// known in advance.
class LegacyPrintStaging : public OlderLayoutSuite {
  protected:
    LegacyPrintStaging()
    {
        PrintCatalogueAddBillKinds(db());
        // The doubled quote stores a single one, so the name O'Brien also checks that staging
        // copes with a quote inside a value. Contact is the column that later appears as
        // StoreLink.
        store.Exec(u"UPDATE SystemInfo SET CompanyName = 'O''Brien 小铺', StoreAddress = '河西路 8 号', "
                   u"Contact = '0571-1234'");
    }

    // One line per row, as the expected texts show: number, name=value, value type, bill kind.
    std::string Staged() { return PrintStagedRows(db()); }

    // Type 2 is a supplier and type 1 a customer; the defaults give an enabled supplier.
    long long AddSupplier(const CString& name, bool disabled = false, int type = 2)
    {
        const long long id =
            AddPartner(db(), {.name = name, .type = type, .initAmount = 12.5, .curAmount = -30, .disabled = disabled});
        // Fills the contact columns after the partner exists. Fax is set to NULL on purpose, to
        // show how a missing value is staged.
        mvbll::BoundDML(db(),
                        u"UPDATE Companies SET Contact = '王五', Tel = '1380000', Fax = NULL, Remark = '月结', "
                        u"Email = 'w@x.cn', QQ = '1234', Address = '东街 1 号', PostCode = '310000' "
                        u"WHERE CompanyID = ?",
                        id);
        return id;
    }

    CPrintData print;
};

TEST_P(LegacyPrintStaging, TheStoreHeaderComesFromTheFirstSystemInfoRow)
{
    // A second row with its own name: if it were used, or staged as well, the exact comparison
    // below would fail.
    store.Exec(u"INSERT INTO SystemInfo (ID, CompanyName) VALUES (9, '第二行')");
    EXPECT_EQ(print.InsertStoreInfo(db(), kKind), 0);
    EXPECT_EQ(Staged(), "-1 StoreName=O'Brien 小铺 varchar 进货单\n"
                        "-1 StoreAddr=河西路 8 号 varchar 进货单\n"
                        "-1 StoreLink=0571-1234 varchar 进货单\n");
    // An empty result means that the reading side finds every row that was staged for the kind.
    EXPECT_EQ(PrintRowsTheReaderMisses(db(), kKind), "");
}

TEST_P(LegacyPrintStaging, NoSystemInfoRowStagesNoStoreHeader)
{
    store.Exec(u"DELETE FROM SystemInfo");
    // A missing row is no error: the call still returns 0 and writes nothing, not even empty
    // header fields.
    EXPECT_EQ(print.InsertStoreInfo(db(), kKind), 0);
    EXPECT_EQ(Staged(), "");
}

TEST_P(LegacyPrintStaging, ThePartnerBlockOfTheEnabledPartnerOfTheType)
{
    // The disabled namesake is added first and has the same details, so a lookup that ignored the
    // flag would show up as a second block of rows.
    AddSupplier(u"东风批发", true);
    AddSupplier(u"东风批发");
    EXPECT_EQ(print.InsertCompanyInfo(db(), 2, u"东风批发", kKind), 0);
    // The NULL fax keeps its row with an empty value, and the Remark column is staged as
    // ProviderRemark. Amounts carry their own type and eight decimals, so 12.5 becomes
    // 12.50000000.
    EXPECT_EQ(Staged(), "-1 Contact=王五 varchar 进货单\n"
                        "-1 Tel=1380000 varchar 进货单\n"
                        "-1 Fax= varchar 进货单\n"
                        "-1 ProviderRemark=月结 varchar 进货单\n"
                        "-1 Email=w@x.cn varchar 进货单\n"
                        "-1 QQ=1234 varchar 进货单\n"
                        "-1 Address=东街 1 号 varchar 进货单\n"
                        "-1 PostCode=310000 varchar 进货单\n"
                        "-1 InitAmount=12.50000000 varMoneyfloat 进货单\n"
                        "-1 CurAmount=-30.00000000 varMoneyfloat 进货单\n");
    EXPECT_EQ(PrintRowsTheReaderMisses(db(), kKind), "");
}

TEST_P(LegacyPrintStaging, EmptyAmountsOfThePartnerReadAsZero)
{
    const long long id = AddSupplier(u"东风批发");
    // One amount is NULL and the other an empty string; both have to print as a zero with eight
    // decimals, not as blanks.
    mvbll::BoundDML(db(), u"UPDATE Companies SET InitAmount = NULL, CurAmount = '' WHERE CompanyID = ?", id);
    EXPECT_EQ(print.InsertCompanyInfo(db(), 2, u"东风批发", kKind), 0);
    EXPECT_EQ(PrintReadBack(db(), kKind, u"InitAmount") + " " + PrintReadBack(db(), kKind, u"CurAmount"),
              "0.00000000 0.00000000");
}

TEST_P(LegacyPrintStaging, NoMatchingPartnerStagesNoPartnerBlock)
{
    AddSupplier(u"停用批发", true);
    AddSupplier(u"客户也叫这名", false, 1);
    AddSupplier(u"东风批发");
    // A partner is found only if name and type both match and it is enabled; each case breaks one
    // of these. The name with quotes would match every partner if it were pasted into the
    // statement, but as a plain value it matches none.
    struct Case {
        const char* name;
        int type;
        const char16_t* partner;
    } cases[] = {
        {"a disabled supplier", 2, u"停用批发"},
        {"a customer of the name", 2, u"客户也叫这名"},
        {"the supplier asked as a customer", 1, u"东风批发"},
        {"an unknown name", 2, u"西风批发"},
        {"a name that is a statement", 2, u"x' OR '1'='1"},
        {"the empty name", 2, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(print.InsertCompanyInfo(db(), c.type, c.partner, kKind), 0);
        // Nothing is cleared between the cases, so a row staged by an earlier case would show here
        // too.
        EXPECT_EQ(Staged(), "");
    }
}

TEST_P(LegacyPrintStaging, TwoWritersOfOneKindAreReadBackTogether)
{
    AddSupplier(u"东风批发");
    // The header is staged before and after the partner block. Staging appends and does not
    // replace, so StoreName is read back twice, joined by "|", while Contact comes once.
    ASSERT_EQ(print.InsertStoreInfo(db(), kKind), 0);
    ASSERT_EQ(print.InsertCompanyInfo(db(), 2, u"东风批发", kKind), 0);
    ASSERT_EQ(print.InsertStoreInfo(db(), kKind), 0);
    EXPECT_EQ(PrintReadBack(db(), kKind, u"StoreName"), "O'Brien 小铺|O'Brien 小铺");
    EXPECT_EQ(PrintReadBack(db(), kKind, u"Contact"), "王五");
    EXPECT_EQ(PrintRowsTheReaderMisses(db(), kKind), "");
    // Another kind reads none of them.
    EXPECT_EQ(PrintReadBack(db(), u"销售单", u"StoreName"), "");
}

TEST_P(LegacyPrintStaging, ABlockThatFailsHalfWayLeavesNothingAndThrows)
{
    AddSupplier(u"东风批发");
    // The header has three rows; the first is written and the second fails. The first must be
    // taken back, and the caller gets the exception instead of a return code.
    store.FailNthWrite(u"SysPrintData", 2, WriteKind::Insert);
    EXPECT_THROW(print.InsertStoreInfo(db(), kKind), CppSQLite3Exception);
    EXPECT_EQ(Staged(), "");
    // The ninth of the block's ten rows is InitAmount, so the eight text rows before it have to
    // vanish as well.
    store.FailNthWrite(u"SysPrintData", 9, WriteKind::Insert);
    EXPECT_THROW(print.InsertCompanyInfo(db(), 2, u"东风批发", kKind), CppSQLite3Exception);
    EXPECT_EQ(Staged(), "");
}

// Runs the print tests for each number declaration that BothNumberColumns supplies.
INSTANTIATE_TEST_SUITE_P(Both, LegacyPrintStaging, BothNumberColumns(), NumberColumnsName);

} // namespace
} // namespace oxa::test
