// The main road under a person's hands: the built program on a virtual X display,
// driven only by real X input (pointer, keys, typed text incl. Chinese), checked
// by what the screen shows and by what the store holds. Each step waits, with a
// bound, for its visible effect before the next one starts.
#include "RealSession.h"

#include <sstream>

namespace oxa::realinput {
namespace {

class RealInputScenario : public RealSession {
  protected:
    QRgb PageBackground(const QImage& shot) const { return shot.pixel(Page().topLeft() + QPoint(5, 36)); }
    bool CellShowsText(BillColumn column, int row) const
    {
        const QImage shot = m_desk.Shot();
        return Painted(shot, BillCell(Page(), column, row).adjusted(2, 3, -2, -3),
                       shot.pixel(BillCell(Page(), column, row).topLeft() + QPoint(1, 1)));
    }
    long long SalesCount() const { return std::llround(m_program.Number("select count(*) from sales")); }
    void ExpectKeyboardOnMain() const
    {
        EXPECT_EQ(m_desk.Focus(), m_main) << "the keys would not reach the program's main window; " << Seen();
    }

    // ---- the steps, as a person does them ----

    // The home tile; the new page puts the caret into 客户名称, which opens its drop-down.
    void OpenSaleBill()
    {
        m_desk.Click(HomeSaleTile(MainWindow()));
        ASSERT_TRUE(WaitFor([&] { return PopupAt(BillPartnerEdit(Page()).bottomLeft()).id != 0; }, kWaitMs))
            << "销售单 showed no customer drop-down under 客户名称; " << Seen();
    }

    void PickCustomer(const std::string& part)
    {
        const QRect edit = BillPartnerEdit(Page());
        m_desk.Click(edit.center());
        XWindow list;
        ASSERT_TRUE(WaitFor([&] { return (list = PopupAt(edit.bottomLeft())).id != 0; }, kWaitMs))
            << "a click into 客户名称 showed no customer drop-down; " << Seen();
        ExpectKeyboardOnMain();
        const QImage before = m_desk.Shot();
        m_desk.Type(part);
        EXPECT_TRUE(WaitFor(
            [&] {
                const XWindow now = PopupAt(edit.bottomLeft());
                return now.id != 0 && (now.rect != list.rect || Differs(before, m_desk.Shot(), now.rect));
            },
            kWaitMs))
            << "typing " << part << " into 客户名称 did not narrow the customer drop-down; " << Seen();
        m_desk.Key("Down");
        m_desk.Key("Return");
        EXPECT_TRUE(WaitFor([&] { return PopupAt(edit.bottomLeft()).id == 0; }, kWaitMs))
            << "Enter left the customer drop-down open; " << Seen();
    }

    // A part of the product's pinyin into 品名规格 of the row; Enter takes the highlighted product.
    void PickProduct(int row, const std::string& pinyin)
    {
        const QRect name = BillCell(Page(), BillColumn::Name, row);
        m_desk.Click(name.center());
        ExpectKeyboardOnMain();
        m_desk.Type(pinyin);
        ASSERT_TRUE(WaitFor([&] { return PopupAt(name.bottomLeft()).id != 0; }, kWaitMs))
            << "typing " << pinyin << " into 品名规格 of line " << row << " opened no product picker; " << Seen();
        m_desk.Key("Return");
        ASSERT_TRUE(WaitFor([&] { return PopupAt(name.bottomLeft()).id == 0 && CellShowsText(BillColumn::Unit, row); },
                            kWaitMs))
            << "Enter took no product into line " << row << " (its 单位 stays empty); " << Seen();
    }

    // The pinyin typed, then the picker's first row clicked and 确定 pressed with the pointer:
    // the click into the picker must not close it before 确定 takes the product.
    void PickProductByMouse(int row, const std::string& pinyin)
    {
        const QRect name = BillCell(Page(), BillColumn::Name, row);
        m_desk.Click(name.center());
        ExpectKeyboardOnMain();
        m_desk.Type(pinyin);
        XWindow picker;
        ASSERT_TRUE(WaitFor([&] { return (picker = PopupAt(name.bottomLeft())).id != 0; }, kWaitMs))
            << "typing " << pinyin << " into 品名规格 of line " << row << " opened no product picker; " << Seen();
        const QImage before = m_desk.Shot();
        m_desk.Click(picker.rect.topLeft() + QPoint(60, 34));
        EXPECT_TRUE(WaitFor([&] { return Differs(before, m_desk.Shot(), picker.rect); }, kWaitMs))
            << "a click on the picker's first row highlighted nothing";
        ASSERT_NE(PopupAt(name.bottomLeft()).id, 0UL) << "a click into the product picker closed it; " << Seen();
        m_desk.Save(m_desk.Shot(), "real-input-picker-click.png");
        m_desk.Click(picker.rect.bottomRight() - QPoint(35, 20));
        ASSERT_TRUE(WaitFor([&] { return PopupAt(name.bottomLeft()).id == 0 && CellShowsText(BillColumn::Unit, row); },
                            kWaitMs))
            << "确定 took no product from the picker into line " << row << "; " << Seen();
    }

    // The second row of the line's unit drop-down (箱), double-clicked.
    void ChooseSecondUnit(int row)
    {
        const QRect unit = BillCell(Page(), BillColumn::Unit, row);
        const QImage before = m_desk.Shot();
        m_desk.Click(BillCell(Page(), BillColumn::UnitPick, row).center());
        XWindow list;
        ASSERT_TRUE(WaitFor([&] { return (list = PopupAt(unit.bottomLeft())).id != 0; }, kWaitMs))
            << "the unit \"…\" of line " << row << " opened no unit drop-down; " << Seen();
        m_desk.Save(m_desk.Shot(), "real-input-unit.png");
        m_desk.DoubleClick(list.rect.topLeft() + QPoint(30, 36));
        EXPECT_TRUE(WaitFor([&] { return PopupAt(unit.bottomLeft()).id == 0; }, kWaitMs))
            << "the unit drop-down stayed open after a double click on 箱; " << Seen();
        EXPECT_TRUE(WaitFor([&] { return Differs(before, m_desk.Shot(), unit.adjusted(2, 3, -2, -3)); }, kWaitMs))
            << "单位 of line " << row << " still shows the base unit after 箱 was double-clicked";
    }

    // A click into 数量 and the number typed; Enter confirms it and the amount follows.
    void TypeQuantity(int row, const std::string& qty)
    {
        const QRect cell = BillCell(Page(), BillColumn::Quantity, row);
        const QRect amount = BillCell(Page(), BillColumn::Amount, row);
        const QImage before = m_desk.Shot();
        m_desk.Click(cell.center());
        EXPECT_TRUE(WaitFor([&] { return Differs(before, m_desk.Shot(), cell); }, kWaitMs))
            << "a click on 数量 of line " << row << " changed nothing there (no editor opened)";
        ExpectKeyboardOnMain();
        const QImage typedBefore = m_desk.Shot();
        m_desk.Type(qty);
        m_desk.Key("Return");
        EXPECT_TRUE(WaitFor([&] { return Differs(typedBefore, m_desk.Shot(), amount); }, kWaitMs))
            << "typing " << qty << " into 数量 of line " << row << " did not change its 金额";
    }

    // Enter on an empty line moves on; it opens no picker and takes no product.
    void EnterOnEmptyLine(int row)
    {
        const QRect name = BillCell(Page(), BillColumn::Name, row);
        m_desk.Click(name.center());
        m_desk.Key("Return");
        m_desk.Key("Return");
        // The next step's typing follows these keys in the program's queue; what they did shows by then.
    }
    void ExpectEmptyLine(int row, const char* after)
    {
        EXPECT_FALSE(CellShowsText(BillColumn::Unit, row))
            << "Enter on the empty line " << row << " added a product (its 单位 shows one) " << after;
    }

    void TypeChineseName(int row, const std::string& text)
    {
        const QRect name = BillCell(Page(), BillColumn::Name, row);
        m_desk.Click(name.center());
        ExpectKeyboardOnMain();
        m_desk.Type(text);
        const bool picker = WaitFor([&] { return PopupAt(name.bottomLeft()).id != 0; }, kWaitMs);
        m_tookChineseName = picker;
        EXPECT_TRUE(picker) << "typing " << text << " in Chinese into 品名规格 of line " << row
                            << " opened no product picker; " << Seen();
        if (!picker) {
            m_desk.Save(m_desk.Shot(), "real-input-failed-typed-name.png");
            // The line is cleared again so that the save takes the other lines.
            for (size_t i = 0; i < 8; ++i)
                m_desk.Key("BackSpace");
            return;
        }
        m_desk.Key("Return");
        EXPECT_TRUE(WaitFor([&] { return PopupAt(name.bottomLeft()).id == 0 && CellShowsText(BillColumn::Unit, row); },
                            kWaitMs))
            << "Enter took no product from the picker into line " << row << "; " << Seen();
    }

    // 保存并新增, clicked or by its mnemonic; the new bill is in the store.
    void SaveNew(const std::string& how)
    {
        const long long before = SalesCount();
        if (how == "click")
            m_desk.Click(BillSaveButton(Page()).center());
        else
            m_desk.Key(how);
        ASSERT_TRUE(WaitFor([&] { return SalesCount() > before; }, kWaitMs))
            << "保存并新增 (" << how << ") stored no bill; " << Seen();
    }

    void Maximise()
    {
        m_desk.Click(MaximiseButton(MainWindow()));
        ASSERT_TRUE(WaitFor(
            [&] {
                return MainWindow().width() >= RealDesk::kWidth - 8 && MainWindow().height() >= RealDesk::kHeight - 48;
            },
            kWaitMs))
            << "the maximise button did not maximise the main window; " << Seen();
    }

    bool m_tookChineseName = false;
};

const std::string LastSale = "(select max(id) from sales)";

TEST_F(RealInputScenario, SaleBillByHand)
{
    ASSERT_NO_FATAL_FAILURE(SignIn());
    ASSERT_NO_FATAL_FAILURE(OpenSaleBill());
    ASSERT_NO_FATAL_FAILURE(PickCustomer("阳光"));
    ASSERT_NO_FATAL_FAILURE(PickProduct(1, "lc"));
    ASSERT_NO_FATAL_FAILURE(ChooseSecondUnit(1));
    ASSERT_NO_FATAL_FAILURE(TypeQuantity(1, "3"));
    ASSERT_NO_FATAL_FAILURE(EnterOnEmptyLine(2));
    ASSERT_NO_FATAL_FAILURE(TypeChineseName(2, "矿泉水"));
    ExpectEmptyLine(3, "after 矿泉水 was taken");
    ASSERT_NO_FATAL_FAILURE(PickProductByMouse(3, "kl"));
    ASSERT_NO_FATAL_FAILURE(SaveNew("click"));

    EXPECT_EQ(
        m_program.Value("select c.name from sales s join companies c on c.id = s.company_id where s.id = " + LastSale),
        "阳光小学小卖部")
        << "the customer typed as 阳光 was not taken";
    const auto lines =
        m_program.Rows("select product_id, utye, ratio, qty, mqty from saleitems where sale_id = " + LastSale +
                       " and is_del = 0 order by id");
    ASSERT_FALSE(lines.empty()) << "the stored bill has no lines";
    // 绿茶 (id 12) in its second unit: 3 箱.
    const double ratio = m_program.Number("select ratio from products where id = 12");
    std::ostringstream first;
    first << "12|2|" << ratio << "|3|" << 3 * ratio;
    EXPECT_EQ(lines.front(), first.str())
        << "line 1 (product|unit kind|ratio|qty|base qty): 箱 by the drop-down and 3 typed into 数量";
    // Then 矿泉水 (id 11), one bottle, when the typed name opened the picker, and 可乐 (id 123)
    // taken with the pointer; nothing from the empty line.
    std::vector<std::string> rest(lines.begin() + 1, lines.end());
    std::vector<std::string> expected{"123|1|1|1|1"};
    if (m_tookChineseName)
        expected.insert(expected.begin(), "11|1|1|1|1");
    EXPECT_EQ(rest, expected) << "the lines after line 1 (Enter on the empty line adds nothing)";
}

TEST_F(RealInputScenario, ReopenedBillKeepsPaid)
{
    // The list shows this month's bills by date; its first row is the month's first bill.
    const std::string first = "(select id from sales where is_del = 0 and opt_on >= date('now', 'localtime', "
                              "'start of month') order by opt_on, id limit 1)";
    const std::string bill = m_program.Value("select id from sales where id = " + first);
    ASSERT_FALSE(bill.empty()) << "the demo store has no bill this month";
    const double paid = m_program.Number("select pay_amt from sales where id = " + bill);
    const std::string account = m_program.Value("select acct_id from sales where id = " + bill);
    const double balance = m_program.Number("select cur_amt from accts where id = " + account);
    const std::string revised = m_program.Value("select revise_at || code from sales where id = " + bill);
    ASSERT_GT(paid, 0) << "the month's first bill is not paid; nothing to keep";

    ASSERT_NO_FATAL_FAILURE(SignIn());
    m_desk.Click(HomeSaleListLink(MainWindow()));
    ASSERT_TRUE(WaitFor(
        [&] {
            const QImage shot = m_desk.Shot();
            const QPoint change = ListChangeButton(Page(), 1);
            return Painted(shot, QRect(change - QPoint(12, 6), QSize(24, 12)), PageBackground(shot));
        },
        kWaitMs))
        << "销售单查询 showed no 修改 on its first row; " << Seen();
    const QImage list = m_desk.Shot();
    m_desk.Save(list, "real-input-list.png");
    // A whole number ends before its column's edge: the cell's last pixels are bare.
    for (int row = 1; row <= 3; ++row) {
        const QRect edge = ListNumberCell(Page(), row);
        const QRect strip(edge.right() - 4, edge.top() + 3, 3, edge.height() - 6);
        EXPECT_FALSE(Painted(list, strip, list.pixel(strip.topLeft())))
            << "the bill number of row " << row << " runs into its column's edge (cut)";
    }

    m_desk.Click(ListChangeButton(Page(), 1));
    ASSERT_TRUE(
        WaitFor([&] { return CellShowsText(BillColumn::Unit, 1) && CellShowsText(BillColumn::Amount, 1); }, kWaitMs))
        << "修改 did not show the bill with its lines; " << Seen();
    m_desk.Save(m_desk.Shot(), "real-input-reopened.png");
    // More than the line had: the due rises, so the paid amount is not cut to it.
    ASSERT_NO_FATAL_FAILURE(TypeQuantity(1, "30"));
    m_desk.Click(BillSaveButton(Page()).center());
    ASSERT_TRUE(WaitFor(
        [&] { return m_program.Value("select revise_at || code from sales where id = " + bill) != revised; }, kWaitMs))
        << "保存并新增 did not store the changed bill; " << Seen();

    EXPECT_EQ(m_program.Number("select qty from saleitems where sale_id = " + bill + " and is_del = 0 order by id"), 30)
        << "the quantity typed into line 1 was not stored";
    EXPECT_EQ(m_program.Number("select pay_amt from sales where id = " + bill), paid) << "the paid amount changed";
    EXPECT_EQ(m_program.Value("select acct_id from sales where id = " + bill), account) << "the account changed";
    EXPECT_EQ(m_program.Number("select cur_amt from accts where id = " + account), balance)
        << "the account's balance changed";
}

TEST_F(RealInputScenario, MaximisedPageIsPaintedAndAltSSaves)
{
    ASSERT_NO_FATAL_FAILURE(SignIn());
    ASSERT_NO_FATAL_FAILURE(OpenSaleBill());
    m_desk.Key("Escape");
    ASSERT_NO_FATAL_FAILURE(Maximise());
    // Painted once the page has taken its new size: its buttons sit on the new bottom edge.
    const auto controls = BillControls(Page());
    QImage shot;
    std::vector<std::string> blank;
    WaitFor(
        [&] {
            shot = m_desk.Shot();
            blank.clear();
            for (const NamedRect& control : controls)
                if (!Painted(shot, control.rect, PageBackground(shot)))
                    blank.push_back(control.name);
            return blank.empty();
        },
        kWaitMs);
    m_desk.Save(shot, "real-input-maximised.png");
    std::string names;
    for (const std::string& name : blank)
        names += " " + name;
    EXPECT_TRUE(blank.empty()) << "after the maximise these controls show bare background:" << names;

    ASSERT_NO_FATAL_FAILURE(PickProduct(1, "lc"));
    ASSERT_NO_FATAL_FAILURE(SaveNew("alt+s"));
    EXPECT_EQ(m_program.Value("select product_id from saleitems where sale_id = " + LastSale), "12");
}

} // namespace
} // namespace oxa::realinput
