// The faults a plain save once had: a screen edited or closed while the worker
// stores the bill, and a session that ended before the bill reached the store.
#include "BillSaveRig.h"

#include "HostAccess.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

// Keys as the keyboard sends them to the control's widget; a disabled widget drops them.
void TypeKeys(HWND hwnd, const QString& text)
{
    QWidget* widget = platform::ui::WidgetOfWindow(hwnd);
    ASSERT_NE(widget, nullptr);
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &release);
    }
}

// The worker is held at the save's first request: meanwhile the page takes no typing and does not close, and
// a cell changed behind its back does not reach the bill; released, the bill stored is the one pressed.
TEST_F(BillSave, HeldSaveKeepsThePageStillAndStoresWhatWasPressed)
{
    const int sprite = MakeProduct("雪碧", "XB01", 3.50, 3.00, 2.50);
    Open(u"销售");
    const std::vector<ShownLine> shown = {{u"可乐", u"3", u"2", u"6"}, {u"雪碧", u"2", u"3.5", u"7"}};
    FillSale(u"XSD-L-1", shown);
    const HWND remark = GetDlgItem(dlg.m_hWnd, CBillEditDlg::IDC_REMARK);
    TypeKeys(remark, QStringLiteral("a"));
    ASSERT_EQ(Item(CBillEditDlg::IDC_REMARK), CString(u"a")); // typing reaches an unlocked page

    RequestRecorder recorder(h.Port());
    PointClientAt(recorder.Port());
    recorder.HoldNext();
    ASSERT_TRUE(dlg.OnSave());
    ASSERT_TRUE(WaitFor([&] { return !recorder.Held().empty(); })) << Utf8(ShownText());
    const std::string held = recorder.Held();

    EXPECT_TRUE(dlg.IsSaving());
    EXPECT_TRUE(CBillEditDlg::AnySaveRunning());
    for (int id : {CBillEditDlg::IDC_PARTNER, CBillEditDlg::IDC_REMARK, CBillEditDlg::IDC_DUE, CBillEditDlg::IDC_PAID,
                   CBillEditDlg::IDC_ACCOUNT, CBillEditDlg::IDC_TRACKING, CBillEditDlg::IDC_ITEM_GRID})
        EXPECT_FALSE(Enabled(id)) << id;
    TypeKeys(remark, QStringLiteral("b"));
    TypeKeys(GetDlgItem(dlg.m_hWnd, CBillEditDlg::IDC_PARTNER), QStringLiteral("x"));
    EXPECT_EQ(Item(CBillEditDlg::IDC_REMARK), CString(u"a"));
    EXPECT_EQ(Item(CBillEditDlg::IDC_PARTNER), CString(u"张三"));
    EXPECT_FALSE(dlg.DestroyWindow());
    EXPECT_TRUE(IsWindow(dlg.m_hWnd));
    // The kit's own call still writes the cell: only the snapshot counts.
    SetCell(CBillEditDlg::kColQty, 1, u"9");
    SetCell(CBillEditDlg::kColAmount, 1, u"18");
    ASSERT_DOUBLE_EQ(wcstod(Cell(CBillEditDlg::kColQty, 1).GetString(), nullptr), 9);

    recorder.Release();
    ASSERT_TRUE(SaveEnded());
    EXPECT_FALSE(CBillEditDlg::AnySaveRunning());
    EXPECT_TRUE(Utf8(ShownText()).empty());
    const std::vector<std::string> sent = recorder.Commands();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), held); // the save's first request was the one held

    const Json::Value added = recorder.Reply("sale.i");
    ASSERT_EQ(added["rst"].asInt(), 1) << added.toStyledString();
    Json::Value stored;
    ASSERT_TRUE(client.ReadSaleBill(added["id"].asInt(), stored)) << Utf8(ShownText());
    const Json::Value& bill = stored["bill"];
    EXPECT_EQ(bill["company_id"].asInt(), customer);
    EXPECT_EQ(bill["code"].asString(), "XSD-L-1");
    EXPECT_EQ(bill["remark"].asString(), "a");
    EXPECT_DOUBLE_EQ(bill["bill_amt"].asDouble(), 13);
    EXPECT_DOUBLE_EQ(bill["disc_amt"].asDouble(), 13);
    EXPECT_DOUBLE_EQ(bill["pay_amt"].asDouble(), 0);
    const Json::Value& items = stored["items"];
    ASSERT_EQ(items.size(), 2u) << stored.toStyledString();
    const int products[] = {cola, sprite};
    for (Json::ArrayIndex i = 0; i < 2; ++i) {
        EXPECT_EQ(items[i]["product_id"].asInt(), products[i]) << i;
        EXPECT_DOUBLE_EQ(items[i]["qty"].asDouble(), wcstod(shown[i].qty, nullptr)) << i;
        EXPECT_DOUBLE_EQ(items[i]["amt"].asDouble(), wcstod(shown[i].amount, nullptr)) << i;
        EXPECT_DOUBLE_EQ(items[i]["prc"].asDouble(), wcstod(shown[i].price, nullptr)) << i;
    }
}

// The session ends on the service's side, before 保存 or while the bill request is on its way: the client signs
// in again and sends the request once more; the bill is stored once and nobody is asked anything.
TEST_F(BillSave, EndedSessionStoresTheBillOnceWithoutAMessage)
{
    struct EndCase {
        const char* label;
        const char16_t* code;
        const char* holdAt; // "" ends the session before 保存
    };
    const EndCase cases[] = {{"ended before 保存", u"XSD-E-1", ""},
                             {"ended while the bill request waits", u"XSD-E-2", "sale.i"}};
    Open(u"销售");
    RequestRecorder recorder(h.Port());
    PointClientAt(recorder.Port());
    auto endSession = [this] {
        Json::Value logout;
        logout["cmd"] = "sys.logout";
        return h.Raw(logout)["rst"].asInt() == 1;
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.label);
        FillSale(c.code, {{u"可乐", u"4", u"2", u"8"}});
        ShownText(); // what set-up showed
        recorder.Clear();
        const CString oldSid = h.Main().GetSid();
        const bool before = std::string(c.holdAt).empty();
        if (before)
            ASSERT_TRUE(endSession());
        else
            recorder.HoldNext(c.holdAt);
        ASSERT_TRUE(dlg.OnSave());
        if (!before) {
            ASSERT_TRUE(WaitFor([&] { return !recorder.Held().empty(); })) << Utf8(ShownText());
            ASSERT_TRUE(endSession());
            recorder.Release();
        }
        ASSERT_TRUE(SaveEnded());

        EXPECT_TRUE(Utf8(ShownText()).empty());
        EXPECT_EQ(StoredWithCode(c.code), 1);
        EXPECT_NE(h.Main().GetSid(), oldSid);
        const std::vector<std::string> sent = recorder.Commands();
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "sys.login"), 1);
        if (!before) {
            EXPECT_EQ(std::count(sent.begin(), sent.end(), "sale.i"), 2); // refused unread, then sent once more
            EXPECT_EQ(recorder.Reply("sale.i")["rst"].asInt(), -99);
        }
        EXPECT_TRUE(dlg.m_strBillId.IsEmpty() || dlg.m_strBillId == u"0"); // a new bill is on the screen
    }
}

} // namespace
} // namespace oxa::test
