// The books' screens under a person's hands: receipts over accounts chosen by typing,
// a saved receipt reopened and its amount typed over, and a click into the bill grid
// while the customer drop-down is open. Real X input only; every step waits, with a
// bound, for what the screen or the store shows.
#include "RealSession.h"

#include <cmath>

namespace oxa::realinput {
namespace {

// The receipt and payment page: its accounts grid from y 77, a 26-pixel header, rows of
// 22; columns by share of the width less 16 (行号 0.06, 账户名称 the rest, "…" 0.03,
// 银行账号 0.26, 金额 0.18).
enum class AccountColumn { Name, BankCode, Amount };
QRect AccountCell(const QRect& page, AccountColumn column, int row)
{
    const int available = page.width() - 16;
    const int rowNo = static_cast<int>(available * 0.06), handle = static_cast<int>(available * 0.03);
    const int code = static_cast<int>(available * 0.26), amount = static_cast<int>(available * 0.18);
    const int name = available - rowNo - handle - code - amount;
    const int y = page.top() + 77 + 26 + 22 * (row - 1);
    switch (column) {
    case AccountColumn::Name:
        return QRect(page.left() + rowNo, y, name, 22);
    case AccountColumn::BankCode:
        return QRect(page.left() + rowNo + name + handle, y, code, 22);
    case AccountColumn::Amount:
        return QRect(page.left() + rowNo + name + handle + code, y, amount, 22);
    }
    return {};
}
QRect RecPayPartnerEdit(const QRect& page)
{
    return QRect(page.left() + 97, page.top() + 43, 160, 24);
}
// 保存并新增 with the print buttons shown (老板 has every right).
QPoint RecPaySaveButton(const QRect& page)
{
    return QPoint(page.left() + page.width() - 290 - 55, page.top() + page.height() - 22);
}
QPoint RecPayHistoryButton(const QRect& page)
{
    return QPoint(page.left() + 55, page.top() + page.height() - 22);
}
// The receipt list's 修改 of a row (from 1): rows of 25 from y 99 of the page.
QPoint ReceiptListChange(const QRect& page, int row)
{
    return QPoint(page.left() + page.width() - 47, page.top() + 111 + 25 * (row - 1));
}
// The home page's tiles at the window's first size: 收款单 right of 销售单.
QPoint HomeReceiptTile(const QRect& mainWindow)
{
    return HomeSaleTile(mainWindow) + QPoint(180, 0);
}

// Whether a part of a shot holds the selection's highlight (a selected text).
bool Highlighted(const QImage& shot, const QRect& rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            if (qBlue(pixel) > 180 && qRed(pixel) < 90 && qGreen(pixel) < 160)
                return true;
        }
    return false;
}

class RealInputBooks : public RealSession {
  protected:
    // A drop-down whose top edge lies on the row's bottom (or whose bottom on its top) and that
    // starts at the cell's left.
    XWindow PopupUnder(const QRect& cell) const
    {
        for (const XWindow& window : Popups())
            if (std::abs(window.rect.left() - cell.left()) <= 30 &&
                (std::abs(window.rect.top() - cell.bottom()) <= 30 || std::abs(window.rect.bottom() - cell.top()) <= 30))
                return window;
        return {};
    }
    bool ShowsText(const QRect& cell) const
    {
        const QImage shot = m_desk.Shot();
        const QRect inside = cell.adjusted(3, 3, -3, -3);
        return Painted(shot, inside, shot.pixel(inside.topLeft()));
    }

    // ---- the receipt page ----

    void OpenReceipt()
    {
        m_desk.Click(HomeReceiptTile(MainWindow()));
        ASSERT_TRUE(WaitFor([&] { return ShowsText(AccountCell(Page(), AccountColumn::Name, 0)); }, kWaitMs))
            << "收款单 never showed its accounts grid; " << Seen();
        ASSERT_TRUE(WaitFor([&] { return Popups().empty() || PopupUnder(RecPayPartnerEdit(Page())).id != 0; },
                            kWaitMs));
    }

    void PickPartner(const std::string& part)
    {
        const QRect edit = RecPayPartnerEdit(Page());
        m_desk.Click(edit.center());
        m_desk.Type(part);
        ASSERT_TRUE(WaitFor([&] { return PopupUnder(edit).id != 0; }, kWaitMs))
            << "typing " << part << " into 客户名称 showed no drop-down; " << Seen();
        m_desk.Key("Down");
        m_desk.Key("Return");
        ASSERT_TRUE(WaitFor([&] { return PopupUnder(edit).id == 0; }, kWaitMs))
            << "Enter left the customer drop-down open; " << Seen();
    }

    // Part of an account's name typed into 账户名称 of the row; Enter takes the account the
    // narrowed picker highlights.
    void TypeAccount(int row, const std::string& part)
    {
        const QRect cell = AccountCell(Page(), AccountColumn::Name, row);
        m_desk.Click(cell.center());
        XWindow picker;
        ASSERT_TRUE(WaitFor([&] { return (picker = PopupUnder(cell)).id != 0; }, kWaitMs))
            << "a click into 账户名称 of row " << row << " showed no account picker; " << Seen();
        const QImage before = m_desk.Shot();
        m_desk.Type(part);
        EXPECT_TRUE(WaitFor(
            [&] {
                const XWindow now = PopupUnder(cell);
                return now.id != 0 && (now.rect != picker.rect || Differs(before, m_desk.Shot(), now.rect));
            },
            kWaitMs))
            << "typing " << part << " did not narrow the account picker; " << Seen();
        m_desk.Save(m_desk.Shot(), "real-input-account-typed-" + std::to_string(row) + ".png");
        m_desk.Key("Return");
        ASSERT_TRUE(WaitFor([&] { return PopupUnder(cell).id == 0; }, kWaitMs))
            << "Enter left the account picker open; " << Seen();
    }

    // A click into 金额 of the row and the amount typed; Enter confirms it.
    void TypeAmount(int row, const std::string& amount)
    {
        const QRect cell = AccountCell(Page(), AccountColumn::Amount, row);
        const QImage before = m_desk.Shot();
        m_desk.Click(cell.center());
        WaitFor([&] { return Differs(before, m_desk.Shot(), cell); }, kWaitMs);
        const QImage typed = m_desk.Shot();
        m_desk.Type(amount);
        m_desk.Key("Return");
        EXPECT_TRUE(WaitFor([&] { return Differs(typed, m_desk.Shot(), cell); }, kWaitMs))
            << "typing " << amount << " into 金额 of row " << row << " showed nothing";
    }

    long long Count(const std::string& sql) const { return std::llround(m_program.Number(sql)); }

};

const std::string kReceipts = "select count(*) from funds where code like 'SKD%' and is_del = 0";
const std::string kLastReceipt = "(select code from funds where code like 'SKD%' and is_del = 0 order by id desc limit 1)";

// A receipt's rows as account|amount in cents, in their order.
std::vector<std::string> StoredCents(const RealProgram& program, const std::string& code)
{
    return program.Rows("select a.name, cast(round(f.in_amt * 100) as integer) from funds f join accts a on a.id = "
                        "f.acct_id where f.is_del = 0 and f.code = '" + code + "' order by f.id");
}

double Balance(const RealProgram& program, const std::string& account)
{
    return program.Number("select cur_amt from accts where name = '" + account + "'");
}

TEST_F(RealInputBooks, ReceiptOverTwoAccountsChosenByTyping)
{
    const double cash = Balance(m_program, "现金"), bank = Balance(m_program, "银行存款");
    const long long receipts = Count(kReceipts);
    ASSERT_NO_FATAL_FAILURE(SignIn());
    ASSERT_NO_FATAL_FAILURE(OpenReceipt());
    m_desk.Save(m_desk.Shot(), "real-input-receipt-open.png");
    ASSERT_NO_FATAL_FAILURE(PickPartner("张记"));
    ASSERT_NO_FATAL_FAILURE(TypeAccount(1, "银行"));
    ASSERT_NO_FATAL_FAILURE(TypeAmount(1, "30"));
    ASSERT_NO_FATAL_FAILURE(TypeAccount(2, "现"));
    ASSERT_NO_FATAL_FAILURE(TypeAmount(2, "20"));
    m_desk.Save(m_desk.Shot(), "real-input-receipt-filled.png");
    m_desk.Click(RecPaySaveButton(Page()));
    ASSERT_TRUE(WaitFor([&] { return Count(kReceipts) > receipts; }, kWaitMs))
        << "保存并新增 stored no receipt; " << Seen();
    const std::string code = m_program.Value("select " + kLastReceipt);
    EXPECT_EQ(StoredCents(m_program, code), (std::vector<std::string>{"银行存款|3000", "现金|2000"}))
        << "the receipt's accounts and amounts (typed 银行 and 现, then 30 and 20)";
    EXPECT_NEAR(Balance(m_program, "银行存款") - bank, 30, 0.005);
    EXPECT_NEAR(Balance(m_program, "现金") - cash, 20, 0.005);

    // Reopened from its list, the amount of 银行存款 clicked and typed over: 45 stored, not 30 kept.
    // The list shows this month's receipts by date, the newest last.
    const int row = static_cast<int>(Count("select count(distinct code) from funds where code like 'SKD%' and is_del = 0 "
                                           "and opt_on >= date('now', 'localtime', 'start of month')"));
    m_desk.Click(RecPayHistoryButton(Page()));
    ASSERT_TRUE(WaitFor(
        [&] {
            const QImage shot = m_desk.Shot();
            const QPoint change = ReceiptListChange(Page(), row);
            return Painted(shot, QRect(change - QPoint(12, 6), QSize(24, 12)), shot.pixel(change - QPoint(20, 10)));
        },
        kWaitMs))
        << "收款单查询 showed no 修改 on row " << row << "; " << Seen();
    m_desk.Save(m_desk.Shot(), "real-input-receipt-list.png");
    m_desk.Click(ReceiptListChange(Page(), row));
    ASSERT_TRUE(WaitFor([&] { return ShowsText(AccountCell(Page(), AccountColumn::Amount, 2)); }, kWaitMs))
        << "修改 did not show the receipt with its two accounts; " << Seen();
    ASSERT_NO_FATAL_FAILURE(TypeAmount(1, "45"));
    m_desk.Save(m_desk.Shot(), "real-input-receipt-changed.png");
    m_desk.Click(RecPaySaveButton(Page()));
    const std::vector<std::string> changed{"银行存款|4500", "现金|2000"};
    EXPECT_TRUE(WaitFor([&] { return StoredCents(m_program, code) == changed; }, kWaitMs))
        << "the changed receipt " << code << " was stored as "
        << ::testing::PrintToString(StoredCents(m_program, code)) << "; " << Seen();
    m_desk.Save(m_desk.Shot(), "real-input-receipt-saved.png");
    EXPECT_NEAR(Balance(m_program, "银行存款") - bank, 45, 0.005);
    EXPECT_NEAR(Balance(m_program, "现金") - cash, 20, 0.005);
}

// 销售单 opens with the customer drop-down under 客户名称; a click into the first product cell closes it and
// reaches the grid: the pinyin typed there opens the product picker, and Enter takes the product.
TEST_F(RealInputBooks, AClickIntoTheGridWhileTheCustomerDropDownIsOpenReachesTheGrid)
{
    ASSERT_NO_FATAL_FAILURE(SignIn());
    m_desk.Click(HomeSaleTile(MainWindow()));
    const QRect partner = BillPartnerEdit(Page());
    ASSERT_TRUE(WaitFor([&] { return PopupAt(partner.bottomLeft()).id != 0; }, kWaitMs))
        << "销售单 showed no customer drop-down under 客户名称; " << Seen();
    // A customer typed in part: the drop-down narrows and stays open.
    m_desk.Click(partner.center());
    m_desk.Type("阳光");
    ASSERT_TRUE(WaitFor([&] { return PopupAt(partner.bottomLeft()).id != 0; }, kWaitMs))
        << "typing 阳光 left no customer drop-down open; " << Seen();
    m_desk.Save(m_desk.Shot(), "real-input-sale-dropdown-open.png");
    const QRect name = BillCell(Page(), BillColumn::Name, 1);
    m_desk.Click(name.center());
    EXPECT_TRUE(WaitFor([&] { return PopupAt(partner.bottomLeft()).id == 0; }, kWaitMs))
        << "a click into the grid left the customer drop-down open; " << Seen();
    m_desk.Type("kqs");
    EXPECT_TRUE(WaitFor([&] { return PopupAt(name.bottomLeft()).id != 0; }, kWaitMs))
        << "kqs typed after the click opened no product picker: the click did not reach the grid; " << Seen();
    m_desk.Save(m_desk.Shot(), "real-input-sale-click-through.png");
    m_desk.Key("Return");
    EXPECT_TRUE(WaitFor(
        [&] {
            const QImage shot = m_desk.Shot();
            const QRect unit = BillCell(Page(), BillColumn::Unit, 1).adjusted(2, 3, -2, -3);
            return PopupAt(name.bottomLeft()).id == 0 && Painted(shot, unit, shot.pixel(unit.topLeft()));
        },
        kWaitMs))
        << "Enter took no product into line 1; " << Seen();
}

// The bill's 结算账户 box, filled by the screen with 现金 once a line is paid, takes typing: 银行 typed over it
// narrows its drop-down to 银行存款, Enter takes it and the bill is paid into it.
TEST_F(RealInputBooks, TheBillsAccountBoxTakesTyping)
{
    ASSERT_NO_FATAL_FAILURE(SignIn());
    m_desk.Click(HomeSaleTile(MainWindow()));
    const QRect partner = BillPartnerEdit(Page());
    ASSERT_TRUE(WaitFor([&] { return PopupAt(partner.bottomLeft()).id != 0; }, kWaitMs))
        << "销售单 showed no customer drop-down; " << Seen();
    m_desk.Key("Escape");
    const QRect name = BillCell(Page(), BillColumn::Name, 1);
    m_desk.Click(name.center());
    m_desk.Type("lc");
    ASSERT_TRUE(WaitFor([&] { return PopupAt(name.bottomLeft()).id != 0; }, kWaitMs)) << Seen();
    m_desk.Key("Return");
    ASSERT_TRUE(WaitFor([&] { return PopupAt(name.bottomLeft()).id == 0; }, kWaitMs)) << Seen();
    // The line's 数量 comes up selected for typing.
    const QRect quantity = BillCell(Page(), BillColumn::Quantity, 1);
    ASSERT_TRUE(WaitFor([&] { return Highlighted(m_desk.Shot(), quantity); }, kWaitMs))
        << "the taken product's 数量 never came up selected; " << Seen();
    QRect account;
    for (const NamedRect& control : BillControls(Page()))
        if (control.name == "结算账户")
            account = control.rect;
    ASSERT_FALSE(account.isEmpty());
    m_desk.Click(account.center());
    m_desk.Key("ctrl+a");
    m_desk.Type("银行");
    XWindow drop;
    EXPECT_TRUE(WaitFor([&] { return (drop = PopupUnder(account)).id != 0; }, kWaitMs))
        << "typing 银行 into 结算账户 offered no accounts; " << Seen();
    m_desk.Save(m_desk.Shot(), "real-input-bill-account-typed.png");
    m_desk.Key("Return");
    EXPECT_TRUE(WaitFor([&] { return PopupUnder(account).id == 0; }, kWaitMs)) << Seen();
    const long long before = Count("select count(*) from sales");
    m_desk.Click(BillSaveButton(Page()).center());
    ASSERT_TRUE(WaitFor([&] { return Count("select count(*) from sales") > before; }, kWaitMs))
        << "保存并新增 stored no bill; " << Seen();
    EXPECT_EQ(m_program.Value("select a.name from sales s join accts a on a.id = s.acct_id where s.id = "
                              "(select max(id) from sales)"),
              "银行存款")
        << "the bill's account is not the one typed";
}

} // namespace
} // namespace oxa::realinput
