// Receipts and payments on the demo store: a customer's receipt over two accounts,
// previewed and stored, reopened as the receipt list hands it over, changed and
// printed unchanged; a payment to a supplier, the refusals of a save, a new
// supplier made by its name, and a saved payment opened for viewing only.
#include "BillSteps.h"
#include "PrintDialogs.h"
#include "ProductListSteps.h"
#include "ScenarioHarness.h"
#include "SettingsSteps.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/CompSelectDlg.h"
#include "framework/Utils.h"
#include "partners/CustListDlg.h"
#include "partners/PartnerListRules.h"
#include "receivables/RecPayAdd.h"
#include "receivables/RecPayRules.h"
#include "shell/MVMainDlg.h"

#include <platform/GuiThread.h>
#include <platform/QtText.h>
#include <platform/kits/Note.h>
#include <platform/ui/ListView.h>

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace oxa::scenario {
namespace {

using namespace bills;
using R = CRecPayAdd;
namespace kit = platform::kits::print;

const CString kShop = u"张记便利店", kWholesaler = u"华联食品批发部", kCustomer = u"王芳";
const CString kCash = u"现金", kBank = u"银行存款";
const CString kClerk = u"出纳";
constexpr int kReceipt = 3, kPayment = 4; // the bills' "project_id"

// The receipt or payment screen in the active tab (GUI thread), null when another page shows.
CRecPayAdd* RecPayPage()
{
    return g_pMainDlg != nullptr ? dynamic_cast<CRecPayAdd*>(MainWindow()->m_tabCtrl.GetActivePage()) : nullptr;
}

// The bill's number and key as the screen holds them.
CString NumberOf(Driver& person, CRecPayAdd* page)
{
    CString number;
    person.OnGui([&] { number = page->m_strBillNumber; });
    return number;
}
CString MarkOf(Driver& person, CRecPayAdd* page)
{
    CString mark;
    person.OnGui([&] { mark = page->m_strBillMark; });
    return mark;
}

HWND AccountGridOf(Driver& person, CRecPayAdd* page) { return person.Item(page->GetSafeHwnd(), R::IDC_ACCOUNT_GRID); }
HWND PageItem(Driver& person, CRecPayAdd* page, int id) { return person.Item(page->GetSafeHwnd(), id); }

// A new bill on the screen: a number of the kind other than previous, no key, empty rows, the grid shown.
bool WaitNewBill(Driver& person, CRecPayAdd* page, const CString& kind, const CString& previous)
{
    return person.WaitFor([&] {
        const HWND grid = ::GetDlgItem(page->GetSafeHwnd(), R::IDC_ACCOUNT_GRID);
        return Shown(page) && page->m_strBillNumber.Left(3) == kind && page->m_strBillNumber != previous &&
               page->m_strBillMark.IsEmpty() && ::IsWindowVisible(grid) &&
               CUtils::GetCellText(grid, recpay::kColName, 1).IsEmpty();
    });
}

// The screen of a home tile ("收款单", "付款单") on a new bill of its kind; null when it never showed.
CRecPayAdd* OpenRecPayTile(Driver& person, const CString& tile, const CString& kind)
{
    if (!ClickHomeTile(person, tile))
        return nullptr;
    CRecPayAdd* page = nullptr;
    if (!person.WaitFor([&] { return Shown(page = RecPayPage()) && page->m_strTitle == tile; }))
        return nullptr;
    EXPECT_TRUE(WaitNewBill(person, page, kind, CString())) << "the page shows " << Utf8(NumberOf(person, page));
    return page;
}

CRecPayAdd* WaitRecPayPage(Driver& person, const CString& title)
{
    CRecPayAdd* page = nullptr;
    return person.WaitFor([&] { return Shown(page = RecPayPage()) && page->m_strTitle == title; }) ? page : nullptr;
}

// The partner box emptied as a person does (everything selected, Backspace), then a part of the name
// typed, Down, Enter.
void PickRecPayPartner(Driver& person, CRecPayAdd* page, const QString& part, const CString& fullName)
{
    HWND partner = PageItem(person, page, R::IDC_PARTNER);
    CString shown;
    person.OnGui([&] { shown = page->PartnerText(); });
    if (!shown.IsEmpty()) {
        person.Click(partner);
        ASSERT_TRUE(person.WaitFor([&] { return ::GetFocus() == partner; })) << "the partner box took no caret";
        person.OnGui([&] { ::SendMessageW(partner, EM_SETSEL, 0, -1); });
        person.Key(partner, Qt::Key_Backspace);
        ASSERT_TRUE(person.WaitFor([&] { return page->PartnerText().IsEmpty(); }))
            << "the partner box still reads " << Utf8(person.Text(partner));
    }
    PickPartnerIn(person, PageItem(person, page, R::IDC_PARTNER), [page] { return page->m_pPartnerPicker; }, part,
                  fullName);
}

// The balance button reads caption ("应收余额：" / "应付余额：") with the store's "cur_amt" of the partner.
void ExpectBalanceCaption(Driver& person, CRecPayAdd* page, const CString& caption, double balance)
{
    CString expected;
    expected.Format(u"%s%.02f", caption.GetString(), balance);
    HWND button = PageItem(person, page, R::IDC_BALANCE);
    EXPECT_TRUE(person.WaitFor([&] { return person.Text(button) == expected; }))
        << "the balance reads " << Utf8(person.Text(button)) << ", not " << Utf8(expected);
}

bool FocusIs(Driver& person, HWND hwnd)
{
    bool is = false;
    person.OnGui([&] { is = ::GetFocus() == hwnd; });
    return is;
}

// Where the keyboard is: class and id of the focused window and of its parents.
std::string DescribeFocus(Driver& person)
{
    std::string text;
    person.OnGui([&] {
        for (HWND hwnd = ::GetFocus(); hwnd != nullptr && text.size() < 200; hwnd = ::GetParent(hwnd)) {
            char16_t cls[64] = {};
            ::GetClassNameW(hwnd, cls, 64);
            text += Utf8(CString(cls)) + "#" + std::to_string(::GetDlgCtrlID(hwnd)) + " < ";
        }
    });
    return text.empty() ? "nothing" : text;
}

// The row of the account picker that lists the account, -1 when it lists none (GUI thread).
int PickerRowOf(CCompSelectDlg* picker, const CString& account)
{
    for (int i = 0; picker != nullptr && i < picker->m_list.GetItemCount(); ++i)
        if (picker->m_list.GetItemText(i, 1) == account)
            return i;
    return -1;
}

// Column 1 of the row clicked: the name box over the cell and the account picker under it; the
// account clicked in the picker. With a shot name, the open picker is photographed over the window.
void ChooseAccount(Driver& person, CRecPayAdd* page, long row, const CString& account, const QString& shot = QString())
{
    HWND grid = AccountGridOf(person, page);
    HWND overlay = PageItem(person, page, R::IDC_OVERLAY);
    person.Click(grid, CellCentre(person, grid, recpay::kColName, row));
    int at = -1;
    ASSERT_TRUE(person.WaitFor([&] {
        at = PickerRowOf(page->m_pAccountPicker, account);
        return ::IsWindowVisible(overlay) && ::GetFocus() == overlay && Shown(page->m_pAccountPicker) && at >= 0;
    })) << "the click on row " << row << " brought no name box and picker listing " << Utf8(account) << ": box "
        << (person.IsVisible(overlay) ? "shown" : "hidden") << ", focus "
        << (FocusIs(person, overlay) ? "in it" : DescribeFocus(person)) << ", picker "
        << (page->m_pAccountPicker != nullptr && person.IsVisible(page->m_pAccountPicker->GetSafeHwnd()) ? "shown"
                                                                                                        : "hidden")
        << " (its row " << at << "), active cell " << ActiveCell(person, grid).first << ","
        << ActiveCell(person, grid).second << "; " << person.DescribeWindows();
    HWND list = page->m_pAccountPicker->m_list.GetSafeHwnd();
    RECT rect{};
    person.OnGui([&] {
        rect.left = LVIR_BOUNDS;
        ::SendMessageW(list, LVM_GETITEMRECT, at, reinterpret_cast<LPARAM>(&rect));
    });
    if (!shot.isEmpty())
        person.Shot(::GetAncestor(grid, GA_ROOT), shot, {page->m_pAccountPicker->GetSafeHwnd()});
    person.Click(list, CentreOf(rect));
    ASSERT_TRUE(person.WaitFor([&] {
        return CUtils::GetCellText(grid, recpay::kColName, row) == account && !Shown(page->m_pAccountPicker) &&
               !::IsWindowVisible(overlay) && ActiveCellOf(grid) == std::make_pair(long(recpay::kColName), row);
    })) << "row " << row << " reads " << Utf8(CellText(person, grid, recpay::kColName, row)) << ", active column "
        << ActiveCell(person, grid).first;
}

// Typing on the active cell: into its editor when one is open (what it held replaced), else on the grid,
// whose first key opens the editor with that character.
void TypeOnCell(Driver& person, HWND grid, long col, long row, const QString& text)
{
    HWND editor = nullptr;
    bool open = false;
    person.OnGui([&] {
        editor = ::GetDlgItem(grid, 1);
        open = editor != nullptr && ::GetFocus() == editor && ActiveCellOf(grid) == std::make_pair(col, row);
    });
    if (open) {
        person.OnGui([&] { ::SendMessageW(editor, EM_SETSEL, 0, -1); });
        person.TypeText(editor, text);
        return;
    }
    person.TypeText(grid, text.left(1));
    editor = WaitEditor(person, grid, col, row);
    ASSERT_NE(editor, nullptr) << "a key on " << col << ", " << row << " opened no editor";
    person.TypeText(editor, text.mid(1));
}

// From the account's name Enter to 银行账号, Enter to 金额, the amount typed, Enter: the next row's name.
void TypeAmount(Driver& person, CRecPayAdd* page, long row, const QString& amount)
{
    HWND grid = AccountGridOf(person, page);
    // The keys go into the grid.
    ASSERT_TRUE(person.WaitFor([&] {
        const HWND focus = ::GetFocus();
        return focus != nullptr && (focus == grid || ::GetParent(focus) == grid);
    })) << "the grid does not hold the keyboard after the account's choice: " << DescribeFocus(person);
    ASSERT_NO_FATAL_FAILURE(KeyToFocus(person, Qt::Key_Return));
    ASSERT_TRUE(person.WaitFor([&] { return ActiveCellOf(grid) == std::make_pair(long(recpay::kColBankCode), row); }))
        << "Enter did not reach 银行账号 of row " << row << "; active column " << ActiveCell(person, grid).first;
    ASSERT_NO_FATAL_FAILURE(KeyToFocus(person, Qt::Key_Return));
    ASSERT_TRUE(person.WaitFor([&] { return ActiveCellOf(grid) == std::make_pair(long(recpay::kColAmount), row); }))
        << "Enter did not reach 金额 of row " << row << "; active column " << ActiveCell(person, grid).first;
    ASSERT_NO_FATAL_FAILURE(TypeOnCell(person, grid, recpay::kColAmount, row, amount));
    ASSERT_NO_FATAL_FAILURE(KeyToFocus(person, Qt::Key_Return));
    ASSERT_TRUE(person.WaitFor([&] {
        return std::abs(Number(CUtils::GetCellText(grid, recpay::kColAmount, row)) - amount.toDouble()) < 0.005 &&
               ActiveCellOf(grid) == std::make_pair(long(recpay::kColName), row + 1);
    })) << "金额 of row " << row << " reads " << Utf8(CellText(person, grid, recpay::kColAmount, row))
        << "; active " << ActiveCell(person, grid).first << ", " << ActiveCell(person, grid).second;
}

// The amount of a row replaced: a click on it, the new amount, Enter.
void RetypeAmount(Driver& person, CRecPayAdd* page, long row, const QString& amount)
{
    HWND grid = AccountGridOf(person, page);
    person.Click(grid, CellCentre(person, grid, recpay::kColAmount, row));
    ASSERT_TRUE(person.WaitFor([&] { return ActiveCellOf(grid) == std::make_pair(long(recpay::kColAmount), row); }))
        << "the click did not make 金额 of row " << row << " active";
    ASSERT_NO_FATAL_FAILURE(TypeOnCell(person, grid, recpay::kColAmount, row, amount));
    ASSERT_NO_FATAL_FAILURE(KeyToFocus(person, Qt::Key_Return));
}

double TotalShown(CRecPayAdd* page)
{
    return Number(CUtils::GetCellText(::GetDlgItem(page->GetSafeHwnd(), R::IDC_TOTAL_GRID), recpay::kTotalAmountCol, 1));
}

bool WaitTotal(Driver& person, CRecPayAdd* page, double total)
{
    return person.WaitFor([&] { return std::abs(TotalShown(page) - total) < 0.005; });
}

// The screen shows the saved bill: its key and number, the rows (account, amount) and their total.
bool WaitLoaded(Driver& person, CRecPayAdd* page, const CString& md, const CString& code,
                const std::vector<std::pair<CString, double>>& rows)
{
    return person.WaitFor([&] {
        const HWND grid = ::GetDlgItem(page->GetSafeHwnd(), R::IDC_ACCOUNT_GRID);
        double total = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const long row = static_cast<long>(i) + 1;
            if (CUtils::GetCellText(grid, recpay::kColName, row) != rows[i].first ||
                std::abs(Number(CUtils::GetCellText(grid, recpay::kColAmount, row)) - rows[i].second) > 0.005)
                return false;
            total += rows[i].second;
        }
        return page->m_strBillMark == md && page->m_strBillNumber == code &&
               CUtils::GetCellText(grid, recpay::kColName, static_cast<long>(rows.size()) + 1).IsEmpty() &&
               std::abs(TotalShown(page) - total) < 0.005;
    });
}

std::string DescribeRows(Driver& person, CRecPayAdd* page)
{
    HWND grid = AccountGridOf(person, page);
    std::string text = "mark " + Utf8(MarkOf(person, page)) + " number " + Utf8(NumberOf(person, page)) + ": ";
    for (long row = 1; row <= 3; ++row)
        text += Utf8(CellText(person, grid, recpay::kColName, row)) + "=" +
                Utf8(CellText(person, grid, recpay::kColAmount, row)) + "; ";
    return text;
}

// The key ("md") of a stored bill as the receipt and payment lists read it ("fund.payment.q").
CString MarkOfBill(Driver& person, int project, const CString& code)
{
    CString md;
    person.OnGui([&] {
        const QDate today = QDate::currentDate();
        Json::Value reply;
        if (!CMVGetJsonData().QueryPayments(FromQString(today.addYears(-1).toString(Qt::ISODate)),
                                            FromQString(today.toString(Qt::ISODate)), project, code, reply))
            return;
        const CString fields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
        const int mdAt = CMVGetJsonData::GetFieldIndex(fields, u"md");
        const int codeAt = CMVGetJsonData::GetFieldIndex(fields, u"code");
        for (const Json::Value& row : ReplyRows(reply))
            if (JsonText(RowCell(row, codeAt)) == code)
                md = JsonText(RowCell(row, mdAt));
    });
    return md;
}

// The page link a bill list sends: 2062 with 3 and "number|partner|md".
void LinkBill(CRecPayAdd* page, const CString& code, const CString& partner, const CString& md)
{
    const HWND hwnd = page->GetSafeHwnd();
    const CString text = code + u"|" + partner + u"|" + md;
    // Posted: a refusal on the way would hold its message box open.
    platform::PostToGuiThread([hwnd, text] {
        ::SendMessageW(hwnd, R::WM_PAGE_LINK, 3, reinterpret_cast<LPARAM>(text.GetString()));
    });
}

// What the store holds of a bill: its rows (id, account, signed amount) in order.
struct StoredRow {
    int id = 0;
    CString account;
    CString md;
    double amount = 0; // in_amt - out_amt
};
std::vector<StoredRow> StoredRows(Driver& person, const CString& code)
{
    std::vector<StoredRow> rows;
    const Json::Value found = Select(person, u"select f.id, a.name, f.md, f.in_amt - f.out_amt from funds f"
                                             u" left join accts a on a.id = f.acct_id where f.is_del = 0 and f.code = " +
                                                 SqlQuoted(code) + u" order by f.id");
    for (const Json::Value& row : found)
        rows.push_back({JsonInt(RowCell(row, 0)), JsonText(RowCell(row, 1)), JsonText(RowCell(row, 2)),
                        JsonReal(RowCell(row, 3))});
    return rows;
}

std::string Ids(const std::vector<StoredRow>& rows)
{
    std::string text;
    for (const StoredRow& row : rows)
        text += std::to_string(row.id) + ";";
    return text;
}

std::string Describe(const std::vector<StoredRow>& rows)
{
    std::string text;
    for (const StoredRow& row : rows)
        text += Utf8(row.account) + " " + std::to_string(row.amount) + " (" + Utf8(row.md) + "); ";
    return text;
}

double BankBalance(Driver& person) { return StoreNumber(person, u"accts", kBank, "cur_amt"); }

TEST(RecPayScenario, ReceiptOverTwoAccountsChangedAndPrinted)
{
    ScenarioHarness harness;
    const std::string pdf = harness.Folder() + "/recpay-receipt.pdf";
    kit::SetPdfOutputPath(FromQString(QString::fromStdString(pdf)));
    QtDialogs dialogs(QStringLiteral("recpay-preview"));
    harness.Run([&](Driver& person) {
        CString previewCode;
        CRecPayAdd* page = nullptr;
        person.OnGui([&] {
            dialogs.Attach(&person);
            dialogs.OnPreview([&] { previewCode = page != nullptr ? page->m_strBillNumber : CString(); });
        });
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        const double shop0 = Balance(person, kShop), cash0 = Cash(person), bank0 = BankBalance(person);

        // ---- 收款单 from the home chart; the customer by "张", Down, Enter, with what it owes ----
        page = OpenRecPayTile(person, u"收款单", u"SKD");
        ASSERT_NE(page, nullptr) << person.DescribeWindows();
        EXPECT_EQ(ItemText(person, page, R::IDC_PARTNER_LABEL), u"客户名称：");
        ASSERT_NO_FATAL_FAILURE(PickRecPayPartner(person, page, QStringLiteral("张"), kShop));
        ExpectBalanceCaption(person, page, u"应收余额：", shop0);

        // ---- 现金 100 and 银行存款 50.50 ----
        ASSERT_NO_FATAL_FAILURE(ChooseAccount(person, page, 1, kCash, QStringLiteral("recpay-account-picker")));
        ASSERT_NO_FATAL_FAILURE(TypeAmount(person, page, 1, QStringLiteral("100")));
        ASSERT_NO_FATAL_FAILURE(ChooseAccount(person, page, 2, kBank));
        ASSERT_NO_FATAL_FAILURE(TypeAmount(person, page, 2, QStringLiteral("50.50")));
        HWND grid = AccountGridOf(person, page);
        EXPECT_EQ(CellText(person, grid, recpay::kColBankCode, 2), u"6222000000000000001")
            << "leaving the name did not bring the account's number; bank "
            << Utf8(CellText(person, grid, recpay::kColBankName, 2)) << ", known "
            << Utf8(CellText(person, grid, recpay::kColKnown, 2)) << ", id " << Utf8(CellText(person, grid, recpay::kColId, 2));
        EXPECT_TRUE(WaitTotal(person, page, 150.5)) << "合计 reads " << TotalShown(page);
        person.Shot(main, QStringLiteral("recpay-receipt"));

        // 预览 stores it, shows it under its number, and a new bill follows.
        const CString typedCode = NumberOf(person, page);
        person.Click(PageItem(person, page, R::IDC_PREVIEW));
        ASSERT_TRUE(person.WaitFor([&] { return dialogs.PreviewPages() > 0; })) << "no preview; " << person.DescribeWindows();
        ASSERT_EQ(previewCode.Left(3), u"SKD") << "the preview showed " << Utf8(previewCode);
        ASSERT_TRUE(WaitNewBill(person, page, u"SKD", previewCode)) << "no new bill after the preview; "
                                                                     << DescribeRows(person, page);
        EXPECT_EQ(previewCode, typedCode) << "the stored number is not the one shown";
        const std::vector<StoredRow> stored = StoredRows(person, previewCode);
        ASSERT_EQ(stored.size(), 2u) << Describe(stored);
        EXPECT_EQ(stored[0].account, kCash);
        EXPECT_EQ(stored[1].account, kBank);
        EXPECT_NEAR(stored[0].amount, 100, 0.005);
        EXPECT_NEAR(stored[1].amount, 50.5, 0.005);
        EXPECT_EQ(stored[0].md, stored[1].md) << "two bills for one receipt";
        EXPECT_NEAR(Balance(person, kShop), shop0 - 150.5, 0.005) << "the receipt lowers what the customer owes";
        EXPECT_NEAR(Cash(person), cash0 + 100, 0.005);
        EXPECT_NEAR(BankBalance(person), bank0 + 50.5, 0.005);

        // ---- handed back as the receipt list hands it: rows and total ----
        const CString md = MarkOfBill(person, kReceipt, previewCode);
        ASSERT_FALSE(md.IsEmpty()) << "the list does not read " << Utf8(previewCode);
        EXPECT_EQ(md, stored[0].md);
        LinkBill(page, previewCode, kShop, md);
        ASSERT_TRUE(WaitLoaded(person, page, md, previewCode, {{kCash, 100}, {kBank, 50.5}}))
            << "the bill was not loaded: " << DescribeRows(person, page);
        EXPECT_EQ(ItemText(person, page, R::IDC_PARTNER), kShop);
        EXPECT_EQ(CellText(person, grid, recpay::kColBankCode, 2), u"6222000000000000001");
        person.Shot(main, QStringLiteral("recpay-reloaded"));

        // 银行存款 to 60, 保存并新增: the same bill changed, the balances follow.
        ASSERT_NO_FATAL_FAILURE(RetypeAmount(person, page, 2, QStringLiteral("60")));
        EXPECT_TRUE(WaitTotal(person, page, 160)) << "合计 reads " << TotalShown(page);
        person.Click(PageItem(person, page, R::IDC_SAVE_NEW));
        ASSERT_TRUE(WaitNewBill(person, page, u"SKD", previewCode)) << "no new bill after the change; "
                                                                     << DescribeRows(person, page);
        const std::vector<StoredRow> changed = StoredRows(person, previewCode);
        ASSERT_EQ(changed.size(), 2u) << Describe(changed);
        EXPECT_EQ(changed[0].md, md);
        EXPECT_EQ(changed[1].md, md);
        EXPECT_NEAR(changed[1].amount, 60, 0.005);
        EXPECT_NEAR(Balance(person, kShop), shop0 - 160, 0.005);
        EXPECT_NEAR(Cash(person), cash0 + 100, 0.005);
        EXPECT_NEAR(BankBalance(person), bank0 + 60, 0.005);

        // Reloaded and printed unchanged: a PDF, nothing sent, the bill stays on the screen.
        LinkBill(page, previewCode, kShop, md);
        ASSERT_TRUE(WaitLoaded(person, page, md, previewCode, {{kCash, 100}, {kBank, 60}}))
            << "the changed bill was not loaded: " << DescribeRows(person, page);
        person.Click(PageItem(person, page, R::IDC_PRINT));
        ASSERT_TRUE(person.WaitFor([&] { return QFile(QString::fromStdString(pdf)).size() > 0; }))
            << "no PDF at " << pdf << "; " << person.DescribeWindows();
        const QString text = RunTool(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
        for (const CString& expected : {previewCode, kShop, kCash, kBank})
            EXPECT_TRUE(text.contains(ToQString(expected))) << Utf8(expected) << " is not in the PDF";
        QFile::remove(QStringLiteral(SHOTS_DIR "/recpay-receipt.pdf"));
        QFile::copy(QString::fromStdString(pdf), QStringLiteral(SHOTS_DIR "/recpay-receipt.pdf"));
        EXPECT_EQ(Ids(StoredRows(person, previewCode)), Ids(changed)) << "the print stored the bill again";
        EXPECT_TRUE(WaitLoaded(person, page, md, previewCode, {{kCash, 100}, {kBank, 60}}))
            << "the printed bill left the screen: " << DescribeRows(person, page);
    });
    kit::SetPdfOutputPath(CString());
}

// A cashier who may open and print payments, neither add nor change them.
void AddClerkWithoutPaymentChanges(ScenarioHarness& harness)
{
    harness.PrepareStore([](const auto& request) {
        Json::Value add;
        add["cmd"] = "user.i";
        add["usr"] = Utf8(kClerk);
        const Json::Value added = request(add);
        ASSERT_EQ(added["rst"].asInt(), 1) << added.toStyledString();
        Json::Value auth;
        auth["cmd"] = "user.auth.w";
        auth["id"] = added["id"];
        auth["auth"] = "2300,2303";
        ASSERT_EQ(request(auth)["rst"].asInt(), 1);
    });
}

// 保存并新增 refused with the screen's balloon; the bill stays.
void ExpectRefusal(Driver& person, CRecPayAdd* page, const CString& tip)
{
    const CString number = NumberOf(person, page);
    person.Click(PageItem(person, page, R::IDC_SAVE_NEW));
    std::string shown;
    EXPECT_TRUE(products::WaitBalloon(person, page->m_tooltip, tip, &shown))
        << "the balloon reads " << shown << ", not " << Utf8(tip);
    EXPECT_EQ(NumberOf(person, page), number) << "the refused bill was stored";
}

TEST(RecPayScenario, PaymentAndRefusals)
{
    ScenarioHarness harness;
    AddClerkWithoutPaymentChanges(harness);
    QtDialogs dialogs(QStringLiteral("recpay-view-only-preview"));
    CString paymentCode;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        const double supplier0 = Balance(person, kWholesaler), customer0 = Balance(person, kCustomer),
                     cash0 = Cash(person);

        // ---- 付款单: the supplier with what is owed to it, 现金 80 ----
        CRecPayAdd* page = OpenRecPayTile(person, u"付款单", u"FKD");
        ASSERT_NE(page, nullptr) << person.DescribeWindows();
        EXPECT_EQ(ItemText(person, page, R::IDC_PARTNER_LABEL), u"供应商名称：");
        ASSERT_NO_FATAL_FAILURE(PickRecPayPartner(person, page, QStringLiteral("华联"), kWholesaler));
        ExpectBalanceCaption(person, page, u"应付余额：", supplier0);
        ASSERT_NO_FATAL_FAILURE(ChooseAccount(person, page, 1, kCash));
        ASSERT_NO_FATAL_FAILURE(TypeAmount(person, page, 1, QStringLiteral("80")));
        EXPECT_TRUE(WaitTotal(person, page, 80)) << "合计 reads " << TotalShown(page);
        person.Shot(main, QStringLiteral("recpay-payment"));
        paymentCode = NumberOf(person, page);
        person.Click(PageItem(person, page, R::IDC_SAVE_NEW));
        ASSERT_TRUE(WaitNewBill(person, page, u"FKD", paymentCode)) << "no new bill after the save; "
                                                                     << DescribeRows(person, page);
        const std::vector<StoredRow> stored = StoredRows(person, paymentCode);
        ASSERT_EQ(stored.size(), 1u) << Describe(stored);
        EXPECT_EQ(stored[0].account, kCash);
        EXPECT_NEAR(Balance(person, kWholesaler), supplier0 - 80, 0.005) << "the payment lowers what is owed";
        EXPECT_NEAR(Cash(person), cash0 - 80, 0.005);
        // The next bill is for the same supplier.
        EXPECT_EQ(ItemText(person, page, R::IDC_PARTNER), kWholesaler);

        // ---- refusals ----
        // A customer on a payment: refused at the partner box, before any row is read.
        HWND partner = PageItem(person, page, R::IDC_PARTNER);
        Retype(person, partner, ToQString(kCustomer));
        ASSERT_TRUE(person.WaitFor([&] { return person.Text(partner) == kCustomer; }));
        ASSERT_NO_FATAL_FAILURE(ChooseAccount(person, page, 1, kCash));
        ASSERT_NO_FATAL_FAILURE(TypeAmount(person, page, 1, QStringLiteral("5")));
        ExpectRefusal(person, page, u"往来单位[王芳]为非供应商对象，无法进行付款登记");
        person.Shot(main, QStringLiteral("recpay-refused"), {page->m_tooltip.GetSafeHwnd()});
        EXPECT_TRUE(person.WaitFor([&] { return ::GetFocus() == partner; })) << "the caret is not in the partner box";
        EXPECT_NEAR(Balance(person, kCustomer), customer0, 0.005);

        // An amount that rounds to nothing.
        ASSERT_NO_FATAL_FAILURE(PickRecPayPartner(person, page, QStringLiteral("华联"), kWholesaler));
        ASSERT_NO_FATAL_FAILURE(RetypeAmount(person, page, 1, QStringLiteral("0.004")));
        ExpectRefusal(person, page, u"付款金额不可为空");
        HWND grid = AccountGridOf(person, page);
        EXPECT_TRUE(person.WaitFor([&] {
            return ActiveCellOf(grid) == std::make_pair(long(recpay::kColAmount), 1L);
        })) << "the refused amount is not the active cell";

        // A new account under a name the card terminals keep.
        ASSERT_NO_FATAL_FAILURE(RetypeAmount(person, page, 1, QStringLiteral("5")));
        person.Click(grid, CellCentre(person, grid, recpay::kColName, 1));
        HWND overlay = PageItem(person, page, R::IDC_OVERLAY);
        ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(overlay) && ::GetFocus() == overlay; }))
            << "no name box over row 1";
        person.OnGui([&] { ::SendMessageW(overlay, EM_SETSEL, 0, -1); });
        person.TypeText(overlay, QStringLiteral("拉卡拉"));
        person.Click(grid, CellCentre(person, grid, recpay::kColAmount, 1));
        ASSERT_TRUE(person.WaitFor([&] { return CUtils::GetCellText(grid, recpay::kColName, 1) == u"拉卡拉"; }))
            << "row 1 reads " << Utf8(CellText(person, grid, recpay::kColName, 1));
        const CString number = NumberOf(person, page);
        person.Click(PageItem(person, page, R::IDC_SAVE_NEW));
        HWND clash = person.WaitMessageBox(u"与系统默认结算账户冲突，请重新输入！");
        ASSERT_NE(clash, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(clash);
        EXPECT_TRUE(person.WaitGone(clash));
        EXPECT_EQ(NumberOf(person, page), number);
        EXPECT_EQ(Select(person, u"select id from accts where name = '拉卡拉'").size(), 0u) << "拉卡拉 was made";

        // A name the store does not know: made a supplier, and paid.
        const CString newcomer = u"新丰粮油店";
        Retype(person, partner, ToQString(newcomer));
        ASSERT_TRUE(person.WaitFor([&] { return person.Text(partner) == newcomer; }));
        ASSERT_NO_FATAL_FAILURE(ChooseAccount(person, page, 1, kCash));
        EXPECT_TRUE(WaitTotal(person, page, 5)) << "合计 reads " << TotalShown(page);
        person.Click(PageItem(person, page, R::IDC_SAVE_NEW));
        ASSERT_TRUE(WaitNewBill(person, page, u"FKD", number)) << "the newcomer's payment was not stored; "
                                                                << DescribeRows(person, page);
        EXPECT_EQ(StoreNumber(person, u"companies", newcomer, "tye"), 2) << "not made a supplier";
        EXPECT_NEAR(Balance(person, newcomer), -5, 0.005);
        EXPECT_NEAR(Cash(person), cash0 - 85, 0.005);
        EXPECT_TRUE(person.ExitByCloseButton(main));
    });
    if (HasFatalFailure())
        return;

    // ---- the cashier opens the saved payment as the payment list hands it: view only, 预览 works ----
    harness.Run([&](Driver& person) {
        person.OnGui([&] { dialogs.Attach(&person); });
        HWND login = person.WaitWindow(kLoginTitle);
        ASSERT_NE(login, nullptr);
        ASSERT_TRUE(settings::ChooseLoginUser(person, login, kClerk)) << Utf8(person.Text(login));
        constexpr int kLoginButton = 1407;
        HWND main = person.WaitWindow(kMainTitle, nullptr, 3000);
        if (main == nullptr) {
            person.Click(person.Item(login, kLoginButton));
            main = person.WaitWindow(kMainTitle);
        }
        ASSERT_NE(main, nullptr) << person.DescribeWindows();
        bool rights = false;
        person.OnGui([&] { rights = g_pMainDlg->HasRight(u"2300") && !g_pMainDlg->HasRight(u"2304"); });
        ASSERT_TRUE(rights) << "the cashier's rights did not arrive";
        person.WaitFor([] { return MainWindow()->m_pHomePanel != nullptr && MainWindow()->m_pHomePanel->IsWindowVisible(); });
        platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"付款单"); });
        CRecPayAdd* page = WaitRecPayPage(person, u"付款单");
        ASSERT_NE(page, nullptr) << person.DescribeWindows();
        ASSERT_TRUE(person.WaitFor([&] { return page->m_strBillNumber.Left(3) == u"FKD"; }));
        const CString md = MarkOfBill(person, kPayment, paymentCode);
        ASSERT_FALSE(md.IsEmpty()) << "the list does not read " << Utf8(paymentCode);
        const std::vector<StoredRow> before = StoredRows(person, paymentCode);
        LinkBill(page, paymentCode, kWholesaler, md);
        ASSERT_TRUE(WaitLoaded(person, page, md, paymentCode, {{kCash, 80}}))
            << "the payment was not loaded: " << DescribeRows(person, page);
        HWND notice = PageItem(person, page, R::IDC_VIEW_STATE);
        EXPECT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(notice) != FALSE; }));
        EXPECT_EQ(person.Text(notice), u"没有单据修改权限，只能以查看状态打开");
        HWND grid = AccountGridOf(person, page);
        BOOL locked = FALSE;
        person.OnGui([&] { locked = SSGetLock(grid, recpay::kColAmount, 1); });
        EXPECT_TRUE(locked) << "the rows can be changed";
        EXPECT_FALSE(::IsWindowEnabled(PageItem(person, page, R::IDC_PARTNER)));
        EXPECT_FALSE(::IsWindowEnabled(PageItem(person, page, R::IDC_REMARK)));
        EXPECT_TRUE(::IsWindowEnabled(PageItem(person, page, R::IDC_PREVIEW)));
        person.Shot(main, QStringLiteral("recpay-view-only"));
        person.Click(PageItem(person, page, R::IDC_PREVIEW));
        EXPECT_TRUE(person.WaitFor([&] { return dialogs.PreviewPages() > 0; })) << "no preview; " << person.DescribeWindows();
        EXPECT_EQ(Ids(StoredRows(person, paymentCode)), Ids(before)) << "the preview stored the payment";
        EXPECT_EQ(MarkOf(person, page), md) << "the previewed payment left the screen";
        EXPECT_TRUE(person.ExitByCloseButton(main));
    });
}

// After a 收款单 and a 付款单 of their own, the receipt a customer row's 收款 opens still offers the accounts
// when its name cell is clicked as soon as the page shows: the tab's posted activation, coming after the
// click, took the keyboard from the name box and the list went with it.
TEST(RecPayScenario, TheAccountPickerComesOnAReceiptFromACustomerRowAfterEarlierPages)
{
    ScenarioHarness harness;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        CRecPayAdd* receipt = OpenRecPayTile(person, u"收款单", u"SKD");
        ASSERT_NE(receipt, nullptr) << person.DescribeWindows();
        ASSERT_NO_FATAL_FAILURE(ChooseAccount(person, receipt, 1, kCash));
        // The others from the menu, as the home page lies behind the open tab.
        platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"付款单"); });
        CRecPayAdd* payment = WaitRecPayPage(person, u"付款单");
        ASSERT_NE(payment, nullptr) << person.DescribeWindows();
        ASSERT_NO_FATAL_FAILURE(ChooseAccount(person, payment, 1, kCash));
        platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"客户欠款"); });
        CCustListDlg* list = nullptr;
        long row = 0;
        ASSERT_TRUE(person.WaitFor([&] {
            list = g_pMainDlg != nullptr ? dynamic_cast<CCustListDlg*>(MainWindow()->m_tabCtrl.GetActivePage()) : nullptr;
            if (!Shown(list))
                return false;
            row = 0;
            for (long r = 1; r <= SSGetMaxRows(list->ListGrid()) && row == 0; ++r)
                if (CUtils::GetCellText(list->ListGrid(), partners::PCOL_NAME, r) == kShop)
                    row = r;
            return row > 0;
        })) << "客户欠款 never listed " << Utf8(kShop) << "; " << person.DescribeWindows();
        const HWND grid = list->ListGrid();
        person.Click(grid, CellCentre(person, grid, partners::PCOL_MONEY, row));
        CRecPayAdd* page = WaitRecPayPage(person, u"收款单");
        ASSERT_NE(page, nullptr) << "收款 opened no receipt; " << person.DescribeWindows();
        ASSERT_TRUE(person.WaitFor([&] { return page->PartnerText() == kShop; }))
            << "the receipt is not for " << Utf8(kShop);
        // At once: the tab's activation is posted and may come after the click.
        person.Shot(main, QStringLiteral("recpay-from-customer-row"));
        ASSERT_NO_FATAL_FAILURE(ChooseAccount(person, page, 1, kBank));
    });
}

} // namespace
} // namespace oxa::scenario
