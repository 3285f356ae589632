// The export and print of the partner lists: the export from a fresh query
// with zero balances left out, the typed export's payable rule, and the print
// variables of the grid as shown.
#include "../bills/TemplateCitations.h"
#include "PartnerTransferRig.h"

#include "partners/PartnerExportPrint.h"

#include "framework/Utils.h"
#include "print/PrintDlg.h"
#include "print/PrintFieldFeed.h"

#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace oxa::test {
namespace {

std::string Var(const PrintVariableMap& vars, const std::string& key)
{
    const auto it = vars.find(CString(platform::Utf8ToWide(key).c_str()));
    return it == vars.end() ? std::string("<none>") : U8(it->second);
}

// Adds to the rig a window with a grid, for the print tests that read the list as shown. The
// export tests create no window and leave the owner null.
class PartnerPrintExport : public TransferTest {
  protected:
    void TearDown() override
    {
        // The owner goes before the base class takes the client down, and the grid goes with it as
        // its child window. Tests without a grid pass a null handle here, for which IsWindow is
        // false.
        if (IsWindow(owner))
            DestroyWindow(owner);
        TransferTest::TearDown();
    }
    HWND MakeGrid(const std::vector<std::vector<const char16_t*>>& rows)
    {
        owner = CreateWindowExW(0, u"Static", u"list", WS_POPUP | WS_VISIBLE, 0, 0, 800, 400, nullptr, nullptr, nullptr,
                                nullptr);
        const HWND grid = CreateWindowExW(0, SS_CLASSNAME, u"", WS_CHILD | WS_VISIBLE, 0, 0, 780, 380, owner,
                                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(77)), nullptr, nullptr);
        SSSetMaxCols(grid, 11);
        // Two rows more than the texts need, so blank rows follow the data. An empty list of rows
        // still gives a grid of two blank rows, which AnEmptyGridPrintsNothing relies on.
        SSSetMaxRows(grid, static_cast<long>(rows.size()) + 2);
        long r = 1;
        for (const auto& row : rows) {
            // Column 1 stays unset. The texts go into columns 2 to 6 as name, contact, telephone,
            // fax and amount, so a test that changes their order would feed the wrong print
            // variables.
            long c = 2;
            for (const char16_t* text : row)
                SSSetData(grid, c++, r, text);
            ++r;
        }
        Settle();
        return grid;
    }
    // The filter starts as the cue text, which the export takes as no search. The view keeps a
    // pointer to the kind, so the kind must outlive it; the tests pass constants.
    PartnerListView View(const PartnerListKind& kind, HWND grid = nullptr)
    {
        PartnerListView view;
        view.pKind = &kind;
        view.hListGrid = grid;
        view.strSearchCue = kind.pszSearchCue;
        view.strFilter = kind.pszSearchCue;
        return view;
    }
    HWND owner = nullptr;
};

TEST_F(PartnerPrintExport, SupplierExportHidesZeroPayablesOnlyWhileAsked)
{
    // Type 2 makes suppliers and type 1 customers. The amount has three decimals so that the
    // export must round it: 12.345 comes back as "12.35".
    AddPartner(2, u"欠款商", u"12.345");
    AddPartner(2, u"结清商", u"0");
    AddPartner(1, u"某客户", u"3");
    PartnerListView view = View(kSupplierListKind);
    view.bShowZeroBalance = false;
    saveAs = "hidden.xlsx";
    EXPECT_EQ(partners::ExportPartners(view), 1);
    // The rig adds to this list at each save dialog and never clears it within a test, so the
    // count of one holds only before the later exports.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(U8(asked[0]), "供应商欠款.xlsx");
    platform::kits::WorkbookSheet sheet = ReadBack("hidden.xlsx");
    EXPECT_EQ(Text(sheet, 1, 1), "供应商名称");
    EXPECT_EQ(Text(sheet, 1, 9), "应付款");
    EXPECT_EQ(Text(sheet, 1, 10), "备注");
    std::vector<std::string> names;
    for (int r = 2; r <= sheet.LastRow(); ++r)
        names.push_back(Text(sheet, r, 1));
    EXPECT_EQ(names, std::vector<std::string>{"欠款商"}) << "zero payables and customers are left out";
    EXPECT_EQ(Text(sheet, 2, 9), "12.35");

    // Shown all: the zero balances too, and the built-in supplier the grid never lists.
    view.bShowZeroBalance = true;
    // A new file name for this export, so that reading it back can't pick up the rows of the one
    // before.
    saveAs = "all.xlsx";
    EXPECT_EQ(partners::ExportPartners(view), 1);
    sheet = ReadBack("all.xlsx");
    names.clear();
    for (int r = 2; r <= sheet.LastRow(); ++r)
        names.push_back(Text(sheet, r, 1));
    EXPECT_NE(std::find(names.begin(), names.end(), "结清商"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "零散供应商"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "某客户"), names.end());

    // A search text narrows the query.
    view.strFilter = u"欠款";
    // Zero balances are still shown here, so the search text alone takes out the settled supplier.
    // Last row 2 means the titles and one partner.
    saveAs = "search.xlsx";
    EXPECT_EQ(partners::ExportPartners(view), 1);
    sheet = ReadBack("search.xlsx");
    EXPECT_EQ(sheet.LastRow(), 2);
    EXPECT_EQ(Text(sheet, 2, 1), "欠款商");

    // A cancelled choice writes nothing.
    saveAs.clear();
    // An empty answer makes the save hook return no path, which the export reports as 0. The boxes
    // were last emptied in SetUp, so the next check covers all four exports of this test.
    EXPECT_EQ(partners::ExportPartners(view), 0);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(PartnerPrintExport, CustomerExportDropsZeroReceivables)
{
    AddPartner(1, u"欠款客户", u"5");
    AddPartner(1, u"无欠款客户", u"0");
    PartnerListView view = View(kCustomerListKind);
    view.bShowZeroBalance = false;
    saveAs = "customers.xlsx";
    EXPECT_EQ(partners::ExportPartners(view), 1);
    const platform::kits::WorkbookSheet sheet = ReadBack("customers.xlsx");
    EXPECT_EQ(Text(sheet, 1, 1), "客户名称");
    EXPECT_EQ(Text(sheet, 1, 9), "应收款");
    // Row 1 holds the titles, so a last row of 2 leaves room for one customer, the one owing 5.
    EXPECT_EQ(sheet.LastRow(), 2);
    EXPECT_EQ(Text(sheet, 2, 1), "欠款客户");
}

// The typed export leaves out a zero under the title "应付款" alone.
TEST_F(PartnerPrintExport, TypedExportDropsZeroPayablesByTheirExactTitle)
{
    Json::Value reply;
    reply["flds"].append("name");
    reply["flds"].append("amt");
    Json::Value rows(Json::arrayValue);
    for (const auto& [name, amount] : {std::pair{u"甲", 0.0}, std::pair{u"乙", 2.0}}) {
        Json::Value row(Json::arrayValue);
        row.append(CMVGetJsonData::ToJsonString(name));
        row.append(amount);
        rows.append(row);
    }
    reply["rows"] = rows;
    // The last row counts the title row: 2 means the zero row was dropped, 3 that both rows
    // stayed. In the third case the title only begins with "应付款", so the zero stays although keep
    // is FALSE.
    const struct {
        const char16_t* headers;
        BOOL keep;
        int lastRow;
    } cases[] = {{u"名称,应付款", FALSE, 2}, {u"名称,应付款", TRUE, 3}, {u"名称,应付款合计", FALSE, 3}};
    int k = 0;
    for (const auto& c : cases) {
        saveAs = "typed" + std::to_string(++k) + ".xlsx";
        EXPECT_EQ(CUtils::ExportTypedRowsToExcel(u"t", reply, c.headers, u"name,amt", u"S,D", u"-1,2", c.keep), 1);
        const platform::kits::WorkbookSheet sheet = ReadBack(saveAs);
        EXPECT_EQ(sheet.LastRow(), c.lastRow) << U8(c.headers) << " keep " << c.keep;
        // "乙" comes second in the reply and is last in all three cases. With a last row of 2, this
        // shows that the dropped row was "甲" with its zero.
        EXPECT_EQ(Text(sheet, c.lastRow, 1), "乙");
    }
}

TEST_F(PartnerPrintExport, PrintVariablesFollowTheGridUpToItsFirstGap)
{
    // The second row has blank contact fields but a name, so it still counts. The third has no
    // name and ends the reading, which keeps the fourth from being printed although it is filled.
    const HWND grid = MakeGrid({{u"客户一", u"张三", u"138", u"010", u"12.5"},
                                {u"客户二", u"", u"", u"", u"-3"},
                                {u"", u"", u"", u"", u""},
                                {u"客户四", u"李四", u"", u"", u"1"}});
    PrintVariableMap vars;
    // Starts at a count the call can't leave by accident, so the 2 below must have been written by
    // it.
    int entries = -1;
    ASSERT_TRUE(partners::FillPartnerPrintVariables(View(kCustomerListKind, grid), vars, entries));
    EXPECT_EQ(entries, 2) << "as many entries as detail rows";
    // Row number -1 marks the variables of the store, which belong to no detail row. Just their
    // presence is checked, not their values.
    EXPECT_NE(Var(vars, "-1|StoreName"), "<none>");
    EXPECT_NE(Var(vars, "-1|StoreAddr"), "<none>");
    EXPECT_NE(Var(vars, "-1|StoreLink"), "<none>");
    EXPECT_EQ(Var(vars, "1|RowNo"), "1|varchar");
    EXPECT_EQ(Var(vars, "1|CompanyName"), "客户一|varchar");
    EXPECT_EQ(Var(vars, "1|Contact"), "张三|varchar");
    EXPECT_EQ(Var(vars, "1|Tel"), "138|varchar");
    EXPECT_EQ(Var(vars, "1|Fax"), "010|varchar");
    EXPECT_EQ(Var(vars, "1|CurAmount"), "12.50|varchar");
    EXPECT_EQ(Var(vars, "2|CurAmount"), "-3.00|varchar");
    EXPECT_EQ(Var(vars, "4|CompanyName"), "<none>") << "the gap ends the list";

    // The symbol setting changes the type after the bar and not the text: "12.50|varchar" becomes
    // "12.50|varMoneyfloat". The map is cleared first so that an entry of the first run can't pass
    // the check.
    harness->Main().m_nIsUseSymbol = 1;
    vars.clear();
    ASSERT_TRUE(partners::FillPartnerPrintVariables(View(kCustomerListKind, grid), vars, entries));
    EXPECT_EQ(Var(vars, "1|CurAmount"), "12.50|varMoneyfloat");
    // Back to 0, so the two print preparations below run with the setting the test began with.
    harness->Main().m_nIsUseSymbol = 0;

    CPrintDlg dlg(nullptr);
    // The same grid serves both kinds, since the entries come from its cells and not from the
    // store. The kind decides the template file, the type name and the title, and the mode passed
    // in (4 here, 2 below) arrives as the start mode.
    ASSERT_TRUE(partners::PreparePartnerPrint(View(kSupplierListKind, grid), 4, dlg));
    EXPECT_EQ(dlg.m_entryCount, 2);
    EXPECT_EQ(dlg.m_startMode, 4);
    EXPECT_EQ(dlg.m_copies, 1);
    EXPECT_EQ(U8(dlg.m_noteFileName), "SupListBill.ndf");
    EXPECT_EQ(U8(dlg.m_noteTypeName), "应付欠款");
    EXPECT_EQ(U8(dlg.m_title), "供应商欠款打印");
    CPrintDlg customers(nullptr);
    ASSERT_TRUE(partners::PreparePartnerPrint(View(kCustomerListKind, grid), 2, customers));
    EXPECT_EQ(U8(customers.m_noteFileName), "CustListBill.ndf");
    EXPECT_EQ(U8(customers.m_noteTypeName), "应收欠款");
    EXPECT_EQ(U8(customers.m_title), "客户欠款打印");
}

TEST_F(PartnerPrintExport, AnEmptyGridPrintsNothing)
{
    // The first row is already a gap, so there are no entries and the preparation returns false.
    const HWND grid = MakeGrid({});
    CPrintDlg dlg(nullptr);
    EXPECT_FALSE(partners::PreparePartnerPrint(View(kCustomerListKind, grid), 2, dlg));
    partners::PrintPartnerList(View(kCustomerListKind, grid), 4); // and the buttons show nothing
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(PartnerPrintExport, EighteenPartnersFillOnePageWithoutAnEmptyLine)
{
    std::vector<std::u16string> names;
    for (int i = 1; i <= 18; ++i)
        names.push_back(u"客户" + platform::Utf8ToWide(std::to_string(i)));
    // These rows hold bare pointers into the strings of names, so names must be complete before
    // the first is taken. Adding a name later could move the strings and leave the pointers
    // dangling.
    std::vector<std::vector<const char16_t*>> rows;
    for (const auto& name : names)
        rows.push_back({name.c_str(), u"", u"", u"", u"1"});
    const HWND grid = MakeGrid(rows);
    CPrintDlg dlg(nullptr);
    ASSERT_TRUE(partners::PreparePartnerPrint(View(kCustomerListKind, grid), 2, dlg));
    // The grid has 20 rows, two of them blank. A count of 18 and no variables for row 19 show that
    // the blank ones add no line.
    EXPECT_EQ(dlg.m_entryCount, 18);
    EXPECT_EQ(Var(dlg.m_printVars, "18|CompanyName"), "客户18|varchar");
    EXPECT_EQ(Var(dlg.m_printVars, "19|CompanyName"), "<none>");
}

// The shipped templates cite every variable, each where the feed finds it.
TEST_F(PartnerPrintExport, ShippedTemplatesPrintEveryVariable)
{
    // One partner is enough, because the loop below compares variable names without their row
    // numbers.
    const HWND grid = MakeGrid({{u"客户一", u"张三", u"138", u"010", u"12.5"}});
    for (const PartnerListKind* kind : {&kCustomerListKind, &kSupplierListKind}) {
        CPrintDlg dlg(nullptr);
        ASSERT_TRUE(partners::PreparePartnerPrint(View(*kind, grid), 2, dlg));
        // Names the template in a failure, as both kinds run through the same checks.
        SCOPED_TRACE(U8(dlg.m_noteFileName));
        const CString settings = print::PrintSettingsPath(platform::Utf8ToWide(OXA_BIN_DIR), dlg.m_noteTypeName);
        const CString codes = print::ReadCitationList(settings, u"FCode");
        const CString names = print::ReadCitationList(settings, u"FCitationName");
        const std::set<std::string> cited = CitedVariables(QStringLiteral(OXA_BIN_DIR "/NoteFiles/") +
                                                               QString::fromUtf16(dlg.m_noteFileName.GetString()),
                                                           dlg.m_printVars, codes, names);
        for (const auto& [key, value] : dlg.m_printVars) {
            // Cuts the key after its first bar: "1|CompanyName" becomes "CompanyName" and
            // "-1|StoreName" becomes "StoreName". A key without a bar would stay whole, since npos
            // + 1 wraps to 0.
            const std::string name = U8(key).substr(U8(key).find('|') + 1);
            EXPECT_TRUE(cited.count(name) == 1) << name << " is not printed";
        }
    }
}

} // namespace
} // namespace oxa::test
