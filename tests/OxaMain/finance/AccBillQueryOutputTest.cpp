// The receipt and payment lists' output: the print variables of the bills the
// filters on screen select (the "SZD" rows the grid leaves out among them), the
// designer each list opens, one search text for the grid, the print and the
// export, the exported workbook read back, and the shipped templates.
#include "AccBillQueryRig.h"
#include "ExportRun.h"

#include "../bills/ExportReadBack.h"
#include "../bills/TemplateCitations.h"
#include "DesignerJob.h"
#include "ModalScript.h"

#include "print/PrintDlg.h"
#include "print/PrintFieldFeed.h"

#include <platform/Process.h>
#include <platform/mfc/FileDialog.h>

#include <QString>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace oxa::test {
namespace {

namespace bc = billquerycol;

// Runs the receipt list (mode 1) and the payment list (mode 0) through printing and exporting, and
// checks what comes out. A test stores its bills first, opens the list, then prints or exports;
// the results are read from the print variables, the recorded requests, the designer job or the
// saved workbook. The fixture stands in for the file dialog and for opening the finished file, and
// shares its records of both with the tests. Tests that cover both modes close the page and make a
// new host before the next one.
std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

class AccBillQueryOutput : public AccBillQueryRig {
  protected:
    void SetUp() override
    {
        AccBillQueryRig::SetUp();
        // The process id keeps test programs running at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("billquery-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        // The hook works on these members themselves, so a test can change the answer or clear the
        // records later without hooking again.
        HookExport(requests, answer, opened);
        answer = platform::Utf8ToWide(OutPath());
    }
    void TearDown() override
    {
        // Unhooked while the members it uses are still there. The error_code overload keeps a
        // folder that cannot be removed from throwing out of the teardown.
        UnhookExport();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        AccBillQueryRig::TearDown();
    }
    std::string OutPath() const { return (dir / "out.xlsx").string(); }

    // Keys are "row|name", with -1 as the row for values of the whole list, and values are
    // "text|type". "(none)" tells a missing key from one that is there with an empty text.
    std::string At(const PrintVariableMap& vars, const std::string& key) const
    {
        const auto it = vars.find(platform::Utf8ToWide(key));
        return it == vars.end() ? std::string("(none)") : Utf8(it->second);
    }
    PrintVariableMap Fill(int expectedRows)
    {
        // FillPrintData is given the list's filter members, not the controls, so a date or text
        // just set on screen has to be read into them first.
        list->ReadControls();
        PrintVariableMap vars;
        // Starts at -1 so that a count which was never set cannot pass for an expected 0.
        int rows = -1;
        EXPECT_TRUE(
            list->FillPrintData(list->KindValue(), list->m_strSearch, list->m_strFrom, list->m_strTo, vars, rows))
            << Utf8(ShownText());
        EXPECT_EQ(rows, expectedRows);
        return vars;
    }
    // Returns the id of the new account, which StorePayment takes in its lines just as it takes
    // kCashAccount.
    int NewBankAccount(const char16_t* name, const char16_t* code)
    {
        Json::Value reply;
        EXPECT_TRUE(client.AddAccount(name, u"", u"工商银行", code, 0, reply));
        return JsonInt(JsonMember(reply, "id"));
    }

    // The designer as PrintBills runs it; without a template beside the test
    // program it stays open after telling so, and the script closes it.
    using Job = DesignerJob;
    // The title to look for comes from the mode of the open list, so Open must have run before
    // this.
    Job Print(int action)
    {
        const Job job =
            RunDesigner(billquery::KindOf(list->m_nMode).pszDesignerTitle, [&] { list->PrintBills(action); });
        ShownText();
        return job;
    }

    std::filesystem::path dir;
    // A path is the file the user picks; nullopt is a cancelled dialog.
    std::optional<CString> answer;
    std::vector<platform::FileDialogRequest> requests;
    std::vector<std::string> opened;
};

// Every bill of the filters, the "SZD" one the grid leaves out included, so the
// printed total differs from the grid's; the lines' amount type follows
// "cfg.IsUseSymbol", the total is always a money value at the price decimals.
TEST_F(AccBillQueryOutput, PrintVariablesOfEveryBillTheirTypesAndTheTotal)
{
    const CString first = StorePayment(3, customer, {{kCashAccount, 100.5}}, u"三月货款");
    const CString hidden = StorePayment(3, customer, {{kCashAccount, 40}});
    // The prefix is written straight into the stored row, before the list is opened, so that the
    // grid's first reading already leaves the bill out.
    Sql(u"update funds set code = 'SZD-' || code where md = '" + hidden + u"'");
    StorePayment(3, customer, {{kCashAccount, 7.5}});
    // Three price decimals against two money decimals show which of them a value uses: the lines
    // print as 100.50, the total as 148.000.
    h.Main().m_nPriceDecimals = 3;
    h.Main().m_strPriceFormat = u"%.03f";
    Open(1);
    // The grid adds 100.5 + 7.5 = 108; the print below adds the hidden 40 as well and gets 148.
    ASSERT_EQ(U8(CUtils::GetCellFloatText(list->TotalGrid(), bc::kAmount, 1, 3)), "108.000") << "the grid's total";

    // The page stays open while the setting changes, so it has to be looked up at each fill and
    // not once at opening.
    for (const int symbol : {0, 1}) {
        SCOPED_TRACE(symbol);
        h.Main().m_nIsUseSymbol = symbol;
        const PrintVariableMap vars = Fill(3);
        const std::string line = symbol ? "|varMoneyfloat" : "|varchar";
        // Only the presence of the shop's values is checked, not their content.
        EXPECT_NE(At(vars, "-1|StoreName"), "(none)");
        EXPECT_NE(At(vars, "-1|StoreAddr"), "(none)");
        EXPECT_NE(At(vars, "-1|StoreLink"), "(none)");
        // The default period runs from the first of the month to today: Left(8) of 2020-01-31 is
        // "2020-01-", and "01" completes it.
        EXPECT_EQ(At(vars, "-1|BeginDate"), U8(today.Left(8)) + "01|varchar");
        EXPECT_EQ(At(vars, "-1|EndDate"), U8(today) + "|varchar");
        EXPECT_EQ(At(vars, "1|RowNo"), "1|varchar");
        EXPECT_EQ(At(vars, "1|BillDate"), U8(today) + "|varchar");
        EXPECT_EQ(At(vars, "1|BillCode"), U8(StoredCode(3, first)) + "|varchar");
        EXPECT_EQ(At(vars, "1|CompanyName"), "张记便利店|varchar");
        EXPECT_EQ(At(vars, "1|Remark"), "三月货款|varchar");
        EXPECT_EQ(At(vars, "1|ItemAmount"), "100.50" + line) << "the money decimals";
        // rfind from position 0 can match only at the very start, so this tests for the prefix.
        EXPECT_EQ(At(vars, "2|BillCode").rfind("SZD-", 0), 0u) << At(vars, "2|BillCode");
        EXPECT_EQ(At(vars, "2|ItemAmount"), "40.00" + line);
        EXPECT_EQ(At(vars, "3|RowNo"), "3|varchar");
        // Three bills were filled, so a fourth row must not exist.
        EXPECT_EQ(At(vars, "4|RowNo"), "(none)");
        EXPECT_EQ(At(vars, "-1|TotalAmount"), "148.000|varMoneyfloat");
    }
}

// The filters on screen count, not the rows shown: a period without bills
// prints nothing and opens no designer.
TEST_F(AccBillQueryOutput, PrintTakesTheFiltersOnScreen)
{
    StorePayment(3, customer, {{kCashAccount, 10}});
    Open(1);
    ASSERT_FALSE(ListCell(bc::kMd, 1).IsEmpty());
    // Only the controls are changed and no query is run, so the grid keeps showing the bill while
    // the filters no longer cover it.
    list->m_dtFrom.SetTime(CTime(2020, 1, 1, 0, 0, 0));
    list->m_dtTo.SetTime(CTime(2020, 1, 31, 0, 0, 0));
    Fill(0);
    // Recording starts after the fill, so the request checked below comes from PrintBills and not
    // from the helper.
    Record();
    // Called directly, because the Print helper is made for a designer that opens, and none does
    // here.
    list->PrintBills(4);
    list->PrintBills(2);
    EXPECT_EQ(recorder->Request("fund.payment.q")["from_on"].asString(), "2020-01-01");
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    EXPECT_FALSE(ListCell(bc::kMd, 1).IsEmpty()) << "the grid is not read again";
}

TEST_F(AccBillQueryOutput, EachListOpensItsTemplateInTheDesigner)
{
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        const billquery::ListKind& kind = billquery::KindOf(mode);
        // The other party must suit the kind of bill: customers for receipts, suppliers for
        // payments.
        StorePayment(kind.nKind, mode ? customer : supplier, {{kCashAccount, 10}});
        StorePayment(kind.nKind, mode ? customer : supplier, {{kCashAccount, 20}});
        Open(mode);
        // The action is handed on unchanged as the designer's start mode, so both values are tried
        // on the same open list.
        for (int action : {4, 2}) {
            SCOPED_TRACE(action);
            const Job job = Print(action);
            ASSERT_TRUE(job.seen);
            EXPECT_EQ(job.startMode, action);
            // One entry for each of the two bills stored above.
            EXPECT_EQ(job.entries, 2);
            EXPECT_EQ(job.copies, 1);
            EXPECT_EQ(U8(job.title), mode ? "收款单列表打印" : "付款单列表打印");
            EXPECT_EQ(U8(job.file), mode ? "RecBillList.ndf" : "PayBillList.ndf");
            EXPECT_EQ(U8(job.noteType), mode ? "收款单列表" : "付款单列表");
        }
        reportrig::ClosePageAndHost(list, host);
        host = reportrig::NewPageHost(1100, 640);
    }
}

// The grid, the print and the export clean the typed text alike, so all three
// ask for the same bills.
TEST_F(AccBillQueryOutput, GridPrintAndExportSendTheSameSearch)
{
    Open(1);
    // Holds each kind of character the cleaning touches: the outer blanks go, the comma, bar and
    // percent sign become full-width, and the quote becomes "*".
    list->m_editSearch.SetWindowText(u" 张记,A|50%'x ");
    // Recording starts after Open, which keeps the list's first reading out of the comparison.
    Record();
    std::vector<std::string> sent;
    // Clears the recorder after each reading, so a step that sends no request cannot pass with the
    // search of the step before.
    auto lastSearch = [&] {
        sent.push_back(recorder->Request("fund.payment.q")["strcmp"].asString());
        recorder->Clear();
    };
    Query();
    lastSearch();
    list->PrintBills(4); // nothing matches: no designer
    lastSearch();
    answer = std::nullopt; // the export asks first, then is cancelled
    list->ExportBills();
    lastSearch();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], "张记，A｜50％*x");
    EXPECT_EQ(sent[1], sent[0]);
    EXPECT_EQ(sent[2], sent[0]);
}

TEST_F(AccBillQueryOutput, TheExportReadBack)
{
    const int bank = NewBankAccount(u"工行卡", u"6222020200001234567");
    // Two lines on one bill make one row in the workbook: the amounts add up to 150.25, the
    // account names are joined with a comma, and the number comes from the bank account alone.
    const CString first = StorePayment(3, customer, {{kCashAccount, 100}, {bank, 50.25}}, u"三月货款");
    const CString hidden = StorePayment(3, customer, {{kCashAccount, 0.5}});
    Sql(u"update funds set code = 'SZD-' || code where md = '" + hidden + u"'");
    const CString payment = StorePayment(4, supplier, {{bank, 80}}, u"进货款");
    // The price decimals must not reach the workbook: the amounts are expected as 150.25, 0.5 and
    // 80, not as 80.000.
    h.Main().m_nPriceDecimals = 3;

    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        Open(mode);
        // Both modes use the same records, so they are emptied to count only this export.
        requests.clear();
        opened.clear();
        list->ExportBills();
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(U8(requests[0].fileName), mode ? "收款单.xlsx" : "付款单.xlsx");
        EXPECT_EQ(U8(requests[0].title), "请选择文件保存位置");
        EXPECT_EQ(opened, std::vector<std::string>{OutPath()});

        // Both exports go to the same path. The payment sheet must end at row 2, so no row of the
        // receipts written before may be left in it.
        const ReadBack sheet = ReadSheet(OutPath());
        ASSERT_TRUE(sheet.ok);
        EXPECT_EQ(SheetRow(sheet, 1, 7),
                  (std::vector<std::string>{"单据日期", "单据编号", mode ? "客户名称" : "供应商名称", "账户名称",
                                            "银行账号", "金额", "说明"}));
        if (mode == 1) {
            EXPECT_EQ(sheet.maxRow, 3) << "the titles and both receipts, the SZD one among them";
            EXPECT_EQ(SheetRow(sheet, 2, 7),
                      (std::vector<std::string>{U8(today), U8(StoredCode(3, first)), "张记便利店", "现金,工行卡",
                                                "6222020200001234567", "#150.25", "三月货款"}));
            // The row count and this prefix together show that the export, like the print,
            // includes the bill the grid hides.
            EXPECT_EQ(SheetRow(sheet, 3, 7)[1].rfind("SZD-", 0), 0u);
            EXPECT_EQ(SheetRow(sheet, 3, 7)[5], "#0.5");
        } else {
            EXPECT_EQ(sheet.maxRow, 2);
            EXPECT_EQ(SheetRow(sheet, 2, 7),
                      (std::vector<std::string>{U8(today), U8(StoredCode(4, payment)), "华联食品批发部", "工行卡",
                                                "6222020200001234567", "#80", "进货款"}));
        }
        // Nothing may stand to the right of the seven titled columns.
        EXPECT_LE(sheet.maxCol, 7);
        reportrig::ClosePageAndHost(list, host);
        host = reportrig::NewPageHost(1100, 640);
    }
}

// The shipped templates cite every variable the list hands over, each where
// the feed finds its value.
TEST_F(AccBillQueryOutput, ShippedTemplatesPrintEveryVariable)
{
    StorePayment(3, customer, {{kCashAccount, 10}}, u"说明");
    StorePayment(4, supplier, {{kCashAccount, 10}}, u"说明");
    for (int mode : {1, 0}) {
        const billquery::ListKind& kind = billquery::KindOf(mode);
        SCOPED_TRACE(U8(kind.pszTemplate));
        Open(mode);
        const PrintVariableMap vars = Fill(1);
        // The settings belong to the kind of list and give two lists, codes and citation names,
        // through which the template's citations are resolved.
        const CString settings = print::PrintSettingsPath(platform::Utf8ToWide(OXA_BIN_DIR), kind.pszNoteType);
        const CString codes = print::ReadCitationList(settings, u"FCode");
        const CString names = print::ReadCitationList(settings, u"FCitationName");
        // The template is shipped twice, and the backup copy has to cite the same variables as the
        // one in use.
        for (const char* folder : {"/NoteFiles/", "/BackupNoteFiles/"}) {
            SCOPED_TRACE(folder);
            const std::set<std::string> cited = CitedVariables(
                QStringLiteral(OXA_BIN_DIR) + QString::fromLatin1(folder) + QString::fromUtf16(kind.pszTemplate), vars,
                codes, names);
            for (const auto& [key, value] : vars) {
                // Drops the row from the key, so "1|BillCode" and "-1|TotalAmount" are looked up
                // as BillCode and TotalAmount. A new print variable therefore fails here until
                // both copies of the template cite it.
                const std::string name = Utf8(key).substr(Utf8(key).find('|') + 1);
                EXPECT_EQ(cited.count(name), 1u) << name << " is not printed";
            }
        }
        reportrig::ClosePageAndHost(list, host);
        host = reportrig::NewPageHost(1100, 640);
    }
}

} // namespace
} // namespace oxa::test
