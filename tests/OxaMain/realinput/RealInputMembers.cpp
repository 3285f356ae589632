// The members' and the messages' roads under a person's hands: the built program
// on a virtual X display, driven only by real X input, checked by what the screen
// shows and by what the store holds. Each step waits, with a bound, for its
// visible effect before the next one starts.
#include "RealSession.h"

#include <QColor>

#include <cmath>

namespace oxa::realinput {
namespace {

const std::string kHistoryTitle = "会员积分历史记录";
const std::string kSmsTitle = "发送手机短信";

// Where things are on the main window at its first size (880 x 660), from its top left.
const QPoint kAppCentreButton(220, 65);
const QPoint kMembersTile(86, 236); // 应用中心's first tile: 会员管理
const QPoint kSmsTile(187, 236);    // its second: 短信群发
const QPoint kHomeTab(45, 122);
// 会员管理's grid: rows 25 pixels from y 261, 兑换 the last column.
QPoint ExchangeCell(int row)
{
    return QPoint(617, 261 + 25 * (row - 1));
}
// The points history dialog (530 x 351): 所需积分 and 保存.
const QPoint kRequiredPoints(300, 84);
const QPoint kSaveExchange(418, 142);
// The send page (435 x 384): its controls at the template's places.
const QPoint kSmsRecipients(180, 145);
const QPoint kSmsTemplates(125, 175);
const QPoint kSmsSend(385, 358);
const QRect kSmsSendRect(348, 345, 75, 29);
const QPoint kSmsMinimise(394, 11);
const QPoint kSmsClose(418, 11);
// 店铺体检: its navigation button, 开始体检, the score's figures, and 去补货 on the row of
// the products under their stock limit (the second problem row of 货品资料).
const QPoint kCheckupButton(305, 65);
const QPoint kStartCheckup(310, 380);
const QRect kScoreFigures(270, 178, 50, 24);
const QPoint kRestockButton(531, 377);
// 库存预警报告's grid: 品名规格 of each row, 23 pixels apart.
QRect ReportNameCell(int row)
{
    return QRect(56, 244 + 23 * (row - 1), 130, 16);
}
// The home page's 数据备份恢复 tile; the backup page's 开始备份 and 开始恢复.
const QPoint kBackupTile(549, 582);
const QPoint kStartBackup(725, 218);
const QPoint kStartRestore(725, 358);
// The message boxes grow with their text; their buttons keep to the bottom right corner:
// 确 定 alone, or 确 定 beside 取 消.
QPoint BoxOnlyButton(const QRect& box)
{
    return box.topLeft() + QPoint(box.width() - 55, box.height() - 23);
}
QPoint BoxFirstButton(const QRect& box)
{
    return box.topLeft() + QPoint(box.width() - 115, box.height() - 23);
}

class RealInputMembers : public RealSession {
  protected:
    QPoint OnMain(QPoint at) const { return MainWindow().topLeft() + at; }
    // The program's visible windows but the main one and those named: tips, boxes, drop-downs.
    std::vector<XWindow> Others(std::initializer_list<std::string> named) const
    {
        std::vector<XWindow> others;
        for (const XWindow& window : m_desk.Windows()) {
            bool known = window.name.find(kMainTitle) != std::string::npos;
            for (const std::string& name : named)
                known = known || (!name.empty() && window.name.find(name) != std::string::npos);
            if (!known)
                others.push_back(window);
        }
        return others;
    }
    int Points(const std::string& member) const
    {
        return static_cast<int>(std::lround(m_program.Number(
            "select m.cur_score from members m join companies c on c.id = m.company_id where c.name = '" + member +
            "' and m.is_del = 0")));
    }

    // 应用中心 from the navigation buttons, then one of its tiles.
    void OpenFromAppCentre(QPoint tile)
    {
        m_desk.Click(OnMain(kAppCentreButton));
        const QPoint at = OnMain(tile);
        ASSERT_TRUE(WaitFor(
            [&] {
                const QColor face(m_desk.Shot().pixel(at));
                return face.hsvSaturation() > 100; // the tile's coloured face
            },
            kWaitMs))
            << "应用中心 showed no tile where its apps begin; " << Seen();
        m_desk.Click(at);
    }

    XWindow PopupAt(QPoint corner) const
    {
        for (const XWindow& window : Others({}))
            if ((window.rect.topLeft() - corner).manhattanLength() <= 30)
                return window;
        return {};
    }
    bool CellShowsText(BillColumn column, int row) const
    {
        const QImage shot = m_desk.Shot();
        const QRect cell = BillCell(Page(), column, row);
        return Painted(shot, cell.adjusted(2, 3, -2, -3), shot.pixel(cell.topLeft() + QPoint(1, 1)));
    }

    // A sale to the customer (a part of its name) of one line: the product by pinyin at the price typed.
    void SellTo(const std::string& customer, const std::string& pinyin, const std::string& price)
    {
        m_desk.Click(OnMain(kHomeTab));
        ASSERT_TRUE(WaitFor([&] { return BlueAt(HomeSaleTile(MainWindow())); }, kWaitMs))
            << "the home page did not come back; " << Seen();
        m_desk.Click(HomeSaleTile(MainWindow()));
        const QRect edit = BillPartnerEdit(Page());
        ASSERT_TRUE(WaitFor([&] { return PopupAt(edit.bottomLeft()).id != 0; }, kWaitMs))
            << "销售单 showed no customer drop-down under 客户名称; " << Seen();
        m_desk.Click(edit.center());
        XWindow list;
        ASSERT_TRUE(WaitFor([&] { return (list = PopupAt(edit.bottomLeft())).id != 0; }, kWaitMs))
            << "a click into 客户名称 showed no customer drop-down; " << Seen();
        const QImage listed = m_desk.Shot();
        m_desk.Type(customer);
        EXPECT_TRUE(WaitFor(
            [&] {
                const XWindow now = PopupAt(edit.bottomLeft());
                return now.id != 0 && (now.rect != list.rect || Differs(listed, m_desk.Shot(), now.rect));
            },
            kWaitMs))
            << "typing " << customer << " did not narrow the customer drop-down; " << Seen();
        m_desk.Key("Down");
        m_desk.Key("Return");
        ASSERT_TRUE(WaitFor([&] { return PopupAt(edit.bottomLeft()).id == 0; }, kWaitMs))
            << "Enter left the customer drop-down open; " << Seen();

        const QRect name = BillCell(Page(), BillColumn::Name, 1);
        m_desk.Click(name.center());
        m_desk.Type(pinyin);
        ASSERT_TRUE(WaitFor([&] { return PopupAt(name.bottomLeft()).id != 0; }, kWaitMs))
            << "typing " << pinyin << " opened no product picker; " << Seen();
        m_desk.Key("Return");
        ASSERT_TRUE(WaitFor([&] { return PopupAt(name.bottomLeft()).id == 0 && CellShowsText(BillColumn::Unit, 1); },
                            kWaitMs))
            << "Enter took no product into line 1; " << Seen();

        const QRect cell = BillCell(Page(), BillColumn::Price, 1);
        const QRect amount = BillCell(Page(), BillColumn::Amount, 1);
        const QImage before = m_desk.Shot();
        m_desk.Click(cell.center());
        EXPECT_TRUE(WaitFor([&] { return Differs(before, m_desk.Shot(), cell); }, kWaitMs))
            << "a click on 单价 opened no editor";
        const QImage typedBefore = m_desk.Shot();
        m_desk.Type(price);
        m_desk.Key("Return");
        EXPECT_TRUE(WaitFor([&] { return Differs(typedBefore, m_desk.Shot(), amount); }, kWaitMs))
            << "typing " << price << " into 单价 did not change its 金额";
        const long long sales = std::llround(m_program.Number("select count(*) from sales"));
        m_desk.Click(BillSaveButton(Page()).center());
        ASSERT_TRUE(WaitFor([&] { return std::llround(m_program.Number("select count(*) from sales")) > sales; },
                            kWaitMs))
            << "保存并新增 stored no bill; " << Seen();
    }

    // A message box that was not there before (by its window id), or none.
    XWindow NewBox(unsigned long before) const
    {
        const XWindow box = m_desk.Find("信息提示");
        return box.id != before ? box : XWindow{};
    }
    // What the restore must bring back: the bills, the stock, the members' points.
    std::vector<std::string> StoreSummary() const
    {
        return m_program.Rows(
            "select 'sales', count(*), ifnull(sum(bill_amt), 0) from sales where is_del = 0 union all "
            "select 'lines', count(*), ifnull(sum(qty), 0) from saleitems where is_del = 0 union all "
            "select 'stock', count(*), ifnull(sum(cur_stock), 0) from products union all "
            "select 'points', count(*), ifnull(sum(cur_score), 0) from members");
    }

};

// 会员管理 is open on its tab with a member's points; a sale to that member on another
// tab raises them in the store. The exchange is checked on the store's figure: more than
// the page still shows goes through, and the store holds what is left.
TEST_F(RealInputMembers, AnExchangeAfterASaleOnAnotherTabTakesTheStoresPoints)
{
    const std::string member = "阳光小学小卖部"; // the third row of the grid, by pinyin
    ASSERT_NO_FATAL_FAILURE(SignIn());
    ASSERT_NO_FATAL_FAILURE(OpenFromAppCentre(kMembersTile));
    const int shown = Points(member);
    ASSERT_TRUE(WaitFor(
        [&] {
            const QImage shot = m_desk.Shot();
            return Painted(shot, QRect(OnMain(ExchangeCell(3)) - QPoint(15, 7), QSize(30, 14)),
                           shot.pixel(OnMain(ExchangeCell(3)) - QPoint(22, 10)));
        },
        kWaitMs))
        << "会员管理 showed no 兑换 on its third row; " << Seen();
    m_desk.Save(m_desk.Shot(), "real-input-members.png");

    ASSERT_NO_FATAL_FAILURE(SellTo("阳光", "lc", "100"));
    const int held = Points(member);
    ASSERT_GT(held, shown) << "the sale earned the member no points";

    // Back on 会员管理 (its tab still shows the points from before the sale).
    ASSERT_NO_FATAL_FAILURE(OpenFromAppCentre(kMembersTile));
    ASSERT_TRUE(WaitFor(
        [&] {
            const QImage shot = m_desk.Shot();
            return Painted(shot, QRect(OnMain(ExchangeCell(3)) - QPoint(15, 7), QSize(30, 14)),
                           shot.pixel(OnMain(ExchangeCell(3)) - QPoint(22, 10)));
        },
        kWaitMs))
        << "会员管理 did not come back; " << Seen();
    m_desk.Click(OnMain(ExchangeCell(3)));
    XWindow history;
    ASSERT_TRUE(WaitFor([&] { return (history = m_desk.Find(kHistoryTitle)).id != 0; }, kWaitMs))
        << "兑换 opened no points history; " << Seen();
    const QPoint saveAt = history.rect.topLeft() + kSaveExchange;
    // Blue beside its caption's words.
    ASSERT_TRUE(WaitFor([&] { return BlueAt(saveAt - QPoint(24, -6)); }, kWaitMs)) << "the history showed no 保存";

    const int exchanged = shown + 1; // more than the page was handed, within what the store holds
    m_desk.Click(history.rect.topLeft() + kRequiredPoints);
    m_desk.Type(std::to_string(exchanged));
    m_desk.Click(saveAt);
    const bool taken = WaitFor([&] { return Points(member) == held - exchanged; }, kWaitMs);
    m_desk.Save(m_desk.Shot(), "real-input-exchange.png");
    ASSERT_TRUE(taken) << "兑换 of " << exchanged << " (the page showed " << shown << ", the store held " << held
                       << ") left the store at " << Points(member) << "; " << Seen();
    EXPECT_EQ(m_program.Value("select cast(score as integer) || '|' || tye from scores where member_id = (select "
                              "m.id from members m join companies c on c.id = m.company_id where c.name = '" +
                              member + "') order by id desc limit 1"),
              "-" + std::to_string(exchanged) + "|1")
        << "the exchange's movement";
    EXPECT_EQ(m_desk.Find("信息提示").id, 0UL) << "the exchange was refused by a message; " << Seen();

    // Its close box ends it.
    m_desk.Click(history.rect.topLeft() + QPoint(508, 12));
    EXPECT_TRUE(WaitFor([&] { return m_desk.Find(kHistoryTitle).id == 0; }, kWaitMs))
        << "the history's close box did not close it; " << Seen();
}

// 短信群发 from 应用中心: its send, minimise and close boxes are drawn and answer; with no
// gateway set a press says why in a plain message and nothing hangs.
TEST_F(RealInputMembers, TheSendPageFromTheAppCentreIsDrawnAnswersAndClosesByItsBox)
{
    ASSERT_NO_FATAL_FAILURE(SignIn());
    ASSERT_NO_FATAL_FAILURE(OpenFromAppCentre(kSmsTile));
    XWindow page;
    ASSERT_TRUE(WaitFor([&] { return (page = m_desk.Find(kSmsTitle)).id != 0; }, kWaitMs))
        << "短信群发 opened no send page; " << Seen();
    const QPoint origin = page.rect.topLeft();
    // The send button is the blue picture; the caption boxes show their marks on the blue band.
    ASSERT_TRUE(WaitFor([&] { return BlueAt(origin + kSmsSend + QPoint(-25, 0)); }, kWaitMs))
        << "the send page shows no send button; " << Seen();
    const QImage shot = m_desk.Shot();
    m_desk.Save(shot, "real-input-sms.png");
    for (const QPoint box : {kSmsMinimise, kSmsClose}) {
        int marked = 0;
        const QRgb band = shot.pixel(origin + box + QPoint(-9, -7));
        for (int y = -6; y <= 6; ++y)
            for (int x = -8; x <= 8; ++x)
                marked += shot.pixel(origin + box + QPoint(x, y)) != band ? 1 : 0;
        EXPECT_GE(marked, 6) << "the caption box at " << box.x() << "," << box.y() << " is not drawn";
    }
    EXPECT_TRUE(Painted(shot, QRect(origin + kSmsSendRect.topLeft(), kSmsSendRect.size()),
                        shot.pixel(origin + kSmsSendRect.topLeft() - QPoint(4, 4))));

    // 发送 with no number: a balloon at the recipients; then a number and no text: one at the text.
    const auto tips = [&] { return Others({kSmsTitle}); };
    m_desk.Click(origin + kSmsSend);
    EXPECT_TRUE(WaitFor([&] { return !tips().empty(); }, kWaitMs)) << "发送 with no number said nothing; " << Seen();
    m_desk.Click(origin + kSmsRecipients);
    m_desk.Type("13900000001");
    const QImage typed = m_desk.Shot();
    m_desk.Click(origin + kSmsSend);
    EXPECT_TRUE(WaitFor([&] { return !tips().empty() && Differs(typed, m_desk.Shot(), page.rect); }, kWaitMs))
        << "发送 with no text said nothing; " << Seen();
    m_desk.Save(m_desk.Shot(), "real-input-sms-send.png");

    // 短信模板 with no gateway configured: a plain message, answered, and the page still answers.
    m_desk.Click(origin + kSmsTemplates);
    XWindow box;
    ASSERT_TRUE(WaitFor([&] { return (box = m_desk.Find("信息提示")).id != 0; }, kWaitMs))
        << "短信模板 with no gateway said nothing; " << Seen();
    m_desk.Save(m_desk.Shot(), "real-input-sms-template.png");
    m_desk.Click(BoxOnlyButton(box.rect));
    ASSERT_TRUE(WaitFor([&] { return m_desk.Find("信息提示").id == 0; }, kWaitMs))
        << "确 定 did not end the message; " << Seen();

    // The close box ends the page.
    m_desk.Click(origin + kSmsClose);
    EXPECT_TRUE(WaitFor([&] { return m_desk.Find(kSmsTitle).id == 0; }, kWaitMs))
        << "the close box did not close the send page; " << Seen();
    EXPECT_TRUE(m_program.Running()) << "the program ended";
}

// 数据备份与恢复: a backup, a sale, a restore of that backup. The page names the backup in
// this system's own form (see the shots); the restored store has no sale and is as before.
TEST_F(RealInputMembers, ARestoreOfABackupTakesBackTheSaleMadeAfterIt)
{
    ASSERT_NO_FATAL_FAILURE(SignIn());
    m_desk.Click(OnMain(kBackupTile));
    ASSERT_TRUE(WaitFor([&] { return BlueAt(OnMain(kStartBackup) - QPoint(30, 6)); }, kWaitMs))
        << "数据备份恢复 showed no 开始备份; " << Seen();
    const std::vector<std::string> before = StoreSummary();
    const std::string backups = m_program.Folder() + "/home/TlmsDataBackup";

    m_desk.Click(OnMain(kStartBackup));
    XWindow done;
    ASSERT_TRUE(WaitFor([&] { return (done = m_desk.Find("信息提示")).id != 0; }, kWaitMs))
        << "开始备份 told nothing; " << Seen();
    m_desk.Save(m_desk.Shot(), "real-input-backup.png");
    m_desk.Click(BoxOnlyButton(done.rect));
    ASSERT_TRUE(WaitFor([&] { return m_desk.Find("信息提示").id == 0; }, kWaitMs)) << "确 定 left the box; " << Seen();
    EXPECT_EQ(RunTool({"sh", "-c", "ls '" + backups + "' | grep -c '^data_.*\\.bak$'"}, {}).out, "1\n")
        << "one backup in the backup folder";

    ASSERT_NO_FATAL_FAILURE(SellTo("阳光", "lc", "100"));
    ASSERT_NE(StoreSummary(), before) << "the sale changed nothing";

    // Back to the page (its tab), 开始恢复 on the file the backup left in its restore box.
    m_desk.Click(OnMain(kHomeTab));
    ASSERT_TRUE(WaitFor([&] { return BlueAt(HomeSaleTile(MainWindow())); }, kWaitMs)) << Seen();
    m_desk.Click(OnMain(kBackupTile));
    ASSERT_TRUE(WaitFor([&] { return BlueAt(OnMain(kStartRestore) - QPoint(30, 6)); }, kWaitMs))
        << "the backup page did not come back; " << Seen();
    m_desk.Save(m_desk.Shot(), "real-input-restore-page.png");
    m_desk.Click(OnMain(kStartRestore));
    XWindow ask;
    ASSERT_TRUE(WaitFor([&] { return (ask = m_desk.Find("信息提示")).id != 0; }, kWaitMs))
        << "开始恢复 asked nothing; " << Seen();
    m_desk.Click(BoxFirstButton(ask.rect));
    // The restore ends in its own box (the program restarts once it is answered; it is left unanswered).
    XWindow restored;
    ASSERT_TRUE(WaitFor([&] { return (restored = NewBox(ask.id)).id != 0; }, 60000))
        << "the restore told nothing; " << Seen();
    m_desk.Save(m_desk.Shot(), "real-input-restored.png");
    EXPECT_TRUE(WaitFor([&] { return StoreSummary() == before; }, kWaitMs))
        << "the restored store is not the one backed up";
}

// 店铺体检: the check-up scores the store and 去补货 leads to the report of the products
// under their stock limit, one row for each of them in the store.
TEST_F(RealInputMembers, TheCheckUpScoresTheStoreAndAFixButtonLeadsToItsScreen)
{
    const int under = static_cast<int>(std::lround(m_program.Number(
        "select count(*) from products where is_del = 0 and min_stock > 0 and cur_stock < min_stock")));
    ASSERT_GT(under, 0) << "the demo store has no product under its limit";
    ASSERT_NO_FATAL_FAILURE(SignIn());
    m_desk.Click(OnMain(kCheckupButton));
    const auto green = [&](QPoint at) {
        const QRgb pixel = m_desk.Shot().pixel(at);
        return qGreen(pixel) > 110 && qRed(pixel) < 100 && qBlue(pixel) < 120;
    };
    ASSERT_TRUE(WaitFor([&] { return green(OnMain(kStartCheckup) - QPoint(80, 20)); }, kWaitMs))
        << "店铺体检 showed no 开始体检; " << Seen();
    m_desk.Click(OnMain(kStartCheckup));
    const auto redFigures = [&] {
        const QImage shot = m_desk.Shot();
        int red = 0;
        const QRect area(OnMain(kScoreFigures.topLeft()), kScoreFigures.size());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb pixel = shot.pixel(x, y);
                red += qRed(pixel) > 180 && qGreen(pixel) < 110 && qBlue(pixel) < 110 ? 1 : 0;
            }
        return red;
    };
    ASSERT_TRUE(WaitFor([&] { return redFigures() >= 20; }, 30000)) << "the check-up showed no score; " << Seen();
    const QImage scored = m_desk.Shot();
    m_desk.Save(scored, "real-input-checkup.png");
    const QPoint fix = OnMain(kRestockButton);
    ASSERT_TRUE(Painted(scored, QRect(fix - QPoint(20, 7), QSize(40, 14)), scored.pixel(fix - QPoint(60, 0))))
        << "the row of the products under their limit shows no 去补货";

    m_desk.Click(fix);
    ASSERT_TRUE(WaitFor(
        [&] {
            const QImage shot = m_desk.Shot();
            const QRect first(OnMain(ReportNameCell(1).topLeft()), ReportNameCell(1).size());
            return Painted(shot, first, shot.pixel(first.topLeft() - QPoint(2, 2)));
        },
        kWaitMs))
        << "去补货 led to no report with rows; " << Seen();
    const QImage report = m_desk.Shot();
    m_desk.Save(report, "real-input-checkup-fix.png");
    int rows = 0;
    for (int row = 1; row <= under + 1; ++row) {
        const QRect cell(OnMain(ReportNameCell(row).topLeft()), ReportNameCell(row).size());
        rows += Painted(report, cell, report.pixel(cell.topLeft() - QPoint(2, 2))) ? 1 : 0;
    }
    EXPECT_EQ(rows, under) << "the report's rows against the products under their limit in the store";
}

} // namespace
} // namespace oxa::realinput
