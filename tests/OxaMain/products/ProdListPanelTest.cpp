// The product list's edit panel: the save checks in their order, a new product
// and a changed one read back through the service, and the stop flag of a product
// with stock.
#include "ProdListPanelRig.h"

#include "products/ProdUnitDlg.h"

#include <functional>

namespace oxa::test {
namespace {

// Gives these tests a suite name of their own. The setters it inherits are public because the
// lambdas in the table below are not members of the fixture.
class ProdListPanel : public ProdListRig {};

// One refused save: fill breaks a rule in a panel that is otherwise ready to save, message is the
// exact balloon text, and field is the control that must hold the focus afterwards, which need not
// be the one that was filled.
struct SaveCheckCase {
    const char* label;
    std::function<void(ProdListPanel&)> fill;
    const char16_t* message;
    int field;
};

// Every case starts from a new product named "样品" and breaks one rule.
const SaveCheckCase kSaveChecks[] = {
    {"blank name", [](ProdListPanel& t) { t.SetName(u"   "); }, u"请输入品名规格！", CProdListDlg::IDC_NAME},
    {"second unit without a main unit",
     [](ProdListPanel& t) {
         // This text is a prompt, not a unit. The save has to treat it as an empty main unit, or
         // the 箱 beside it would pass this check.
         t.SetUnits(u"请直接输入货品单位", u"箱");
     },
     u"使用辅助单位，必须录入主单位！", CProdListDlg::IDC_UNIT},
    {"second unit without a ratio", [](ProdListPanel& t) { t.SetUnits(u"个", u"箱"); }, u"请输入换算率！",
     CProdListDlg::IDC_RATIO},
    {"negative maximum", [](ProdListPanel& t) { t.Set(CProdListDlg::IDC_MAX_STOCK, u"-1"); },
     u"最高库存不可以为负！", CProdListDlg::IDC_MAX_STOCK},
    {"negative minimum", [](ProdListPanel& t) { t.Set(CProdListDlg::IDC_MIN_STOCK, u"-1"); },
     u"最低库存不可以为负！", CProdListDlg::IDC_MIN_STOCK},
    {"minimum above maximum", [](ProdListPanel& t) { t.Set(CProdListDlg::IDC_MIN_STOCK, u"5"); },
     u"最高库存应该大于等于最低库存！", CProdListDlg::IDC_MAX_STOCK},
    {"negative opening cost before a negative purchase price",
     [](ProdListPanel& t) {
         // Both prices are wrong at once and only the opening cost may be reported, which fixes
         // the order of the two checks.
         t.Set(CProdListDlg::IDC_INIT_PRICE, u"-1");
         t.Set(CProdListDlg::IDC_PUR_PRICE, u"-1");
     },
     u"期初成本不能小于0！", CProdListDlg::IDC_INIT_PRICE},
    {"negative purchase price", [](ProdListPanel& t) { t.Set(CProdListDlg::IDC_PUR_PRICE, u"-0.01"); },
     u"进货价不能小于0！", CProdListDlg::IDC_PUR_PRICE},
    {"negative retail price", [](ProdListPanel& t) { t.Set(CProdListDlg::IDC_SALE_PRICE, u"-3"); },
     u"零售价不能小于0！", CProdListDlg::IDC_SALE_PRICE},
    {"negative wholesale price", [](ProdListPanel& t) { t.Set(CProdListDlg::IDC_TRADE_PRICE, u"-3"); },
     u"批发价不能小于0！", CProdListDlg::IDC_TRADE_PRICE},
};

} // namespace

// Runs the whole table on one open screen, so each round has to clear what the round before it
// left behind.
TEST_F(ProdListPanel, EachRefusedSaveShowsItsBalloonAtItsFieldAndSendsNothing)
{
    for (const SaveCheckCase& c : kSaveChecks) {
        SCOPED_TRACE(c.label);
        // Starting a new product resets the panel. Without it the 箱 without a ratio from one case
        // would still be refused in the next, and the wrong message would show.
        dlg.OnNewProduct();
        SetName(u"样品");
        c.fill(*this);
        // Takes down the balloon of the previous round, so that the text read below can only come
        // from this save.
        HideTip();
        dlg.OnSaveProduct();
        EXPECT_EQ(Utf8(Tip()), Utf8(c.message));
        EXPECT_EQ(FocusId(), c.field);
        EXPECT_FALSE(ProductByName("样品").isMember("id")) << "nothing is stored";
        // No round sets the flag back, so a single save that got through would show here and in
        // the rounds after it.
        EXPECT_EQ(h.Main().m_bProductsChanged, 0);
    }
}

TEST_F(ProdListPanel, ASilencedKeyKeepsTheRefusalButShowsNoBalloon)
{
    // The key belongs to the balloon of the price check used here. Switching it off must hide the
    // message only: the save is still refused and the focus still moves to the field.
    SetTipKey(u"IDC_PROD_HIGHTLIMIT", u"0");
    dlg.OnNewProduct();
    SetName(u"静音");
    Set(CProdListDlg::IDC_SALE_PRICE, u"-1");
    HideTip();
    dlg.OnSaveProduct();
    EXPECT_TRUE(Tip().IsEmpty());
    EXPECT_EQ(FocusId(), CProdListDlg::IDC_SALE_PRICE);
    EXPECT_FALSE(ProductByName("静音").isMember("id"));

    // The price is still -1, but the blank name is checked first and its balloon has another key,
    // so this message does appear.
    SetName(u"");
    dlg.OnSaveProduct();
    EXPECT_EQ(Utf8(Tip()), "请输入品名规格！") << "other keys keep their balloons";
    // The setting is kept in a file, so it is switched on again for later tests.
    SetTipKey(u"IDC_PROD_HIGHTLIMIT", u"1");
}

TEST_F(ProdListPanel, ANewProductIsStoredRoundedAndThePanelStartsTheNextOne)
{
    // The filter supplies the category of a new product. With all categories chosen there is none
    // to propose, so the field starts empty and the save has to pick one.
    dlg.m_strCategoryFilter = u"全部类别";
    dlg.OnNewProduct();
    EXPECT_TRUE(Item(CProdListDlg::IDC_CATEGORY).IsEmpty()) << "all categories start with none";
    EXPECT_EQ(Utf8(Item(CProdListDlg::IDC_SALE_PRICE)), "0.00");
    // The spaces around the name must be gone in the store, because the lookup below asks for the
    // bare name.
    SetName(u"  新货品  ");
    SetUnits(u"瓶", u"件");
    // The ratio box shows a sentence such as 1箱=12.00个, so the number itself is set in the member
    // that holds it and not through the box.
    dlg.m_strRatioValue = u"24";
    // Three decimals go in and two are expected back: 12.345 is stored as 12.35.
    Set(CProdListDlg::IDC_SALE_PRICE, u"12.345");
    Set(CProdListDlg::IDC_STOCK, u"0.5");
    Set(CProdListDlg::IDC_MAX_STOCK, u"9");
    Set(CProdListDlg::IDC_MIN_STOCK, u"2");
    dlg.OnSaveProduct();
    EXPECT_EQ(Utf8(ShownText()), "");

    const Json::Value stored = ProductByName("新货品");
    ASSERT_TRUE(stored.isMember("id")) << stored.toStyledString();
    EXPECT_EQ(stored["unit"].asString(), "瓶");
    EXPECT_EQ(stored["unit2"].asString(), "件");
    EXPECT_DOUBLE_EQ(stored["ratio"].asDouble(), 24);
    EXPECT_DOUBLE_EQ(stored["sale_prc"].asDouble(), 12.35) << "sent at the price decimals";
    EXPECT_DOUBLE_EQ(stored["cur_stock"].asDouble(), 0.5);
    EXPECT_DOUBLE_EQ(stored["max_stock"].asDouble(), 9);
    EXPECT_EQ(stored["ptype_id"].asInt(), CategoryId("其他类别")) << "an empty category is 其他类别";
    EXPECT_EQ(h.Main().m_bProductsChanged, 1);
    EXPECT_EQ(client.UnitExists(u"瓶"), 1) << "new units are registered";
    EXPECT_EQ(client.UnitExists(u"件"), 1);

    // Saving a new product leads straight into the next one, so the panel is empty but still in
    // adding mode, and the list's buttons stay disabled.
    EXPECT_TRUE(dlg.m_bAddingNew) << "the panel waits for the next product";
    EXPECT_TRUE(Item(CProdListDlg::IDC_NAME).IsEmpty());
    EXPECT_EQ(Utf8(Item(CProdListDlg::IDC_STOCK)), "0.00");
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, CProdListDlg::IDC_EXPORT))) << "still locked";
}

TEST_F(ProdListPanel, AfterASaveTheNextProductStartsWithTheCaretInTheName)
{
    // The units the panel empties for the next product must not pull the caret into a unit edit.
    dlg.OnNewProduct();
    // Both units are filled so that the save has something to empty; clearing a unit edit is the
    // step that could draw the caret there.
    SetName(u"焦点货品");
    SetUnits(u"瓶", u"件");
    dlg.m_strRatioValue = u"6";
    dlg.OnSaveProduct();
    ASSERT_TRUE(ProductByName("焦点货品").isMember("id"));
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg.m_hWnd, CProdListDlg::IDC_NAME));
    // The drop-down may not have been created yet, so a null pointer counts as not shown.
    EXPECT_TRUE(dlg.m_pUnitDropDown == nullptr || !dlg.m_pUnitDropDown->IsWindowVisible());
}

TEST_F(ProdListPanel, AChangedProductIsStoredAndThePanelIsEmptiedAndUnlocked)
{
    const int category = NewCategory("饮料");
    // The product is stopped, has no stock and has a ratio of 3 without a second unit. The grid
    // row below says 箱 and 12.00 instead, so the ratio box and the ratio stored at the end show
    // that the panel follows the record and not the row.
    const int stopped = MakeProduct("旧货品", 0, 1, 3);
    PutRow(2, stopped, u"旧货品");
    dlg.ShowProductInPanel(2);
    EXPECT_EQ(dlg.m_nEditedProductId, stopped);
    EXPECT_EQ(Utf8(Item(CProdListDlg::IDC_NAME)), "旧货品");
    EXPECT_EQ(Utf8(Item(CProdListDlg::IDC_RATIO)), "1辅=()主");
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, CProdListDlg::IDC_BATCH_DELETE)));

    SetName(u"旧货品改");
    Set(CProdListDlg::IDC_CATEGORY, u"饮料");
    // A fraction below 1 is chosen on purpose: cut to a whole number it would be 0, and the
    // product would stay stopped.
    Set(CProdListDlg::IDC_STOCK, u"0.5");
    dlg.OnSaveProduct();
    EXPECT_EQ(Utf8(ShownText()), "");

    const Json::Value stored = Product(stopped);
    EXPECT_EQ(stored["name"].asString(), "旧货品改");
    EXPECT_EQ(stored["ptype_id"].asInt(), category);
    EXPECT_DOUBLE_EQ(stored["ratio"].asDouble(), 3) << "its own ratio, without a second unit";
    EXPECT_EQ(stored["is_stop"].asInt(), 0) << "a stock of 0.5 is stock: the product is in use again";
    EXPECT_EQ(h.Main().m_bProductsChanged, 1);

    // A changed product ends the editing, unlike a new one: no product is held, adding mode is off
    // and the buttons work again.
    EXPECT_EQ(dlg.m_nEditedProductId, 0);
    EXPECT_FALSE(dlg.m_bAddingNew);
    EXPECT_TRUE(Item(CProdListDlg::IDC_NAME).IsEmpty());
    // The emptied panel shows 0.0, while a panel started for a new product shows 0.00.
    EXPECT_EQ(Utf8(Item(CProdListDlg::IDC_SALE_PRICE)), "0.0");
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, CProdListDlg::IDC_BATCH_DELETE)));
}

// A product that bills name: a typed stock is refused at the field and nothing is sent;
// the stock as shown lets the rest of the card change. Without bills the stock is taken.
TEST_F(ProdListPanel, AStockTypedForAProductWithBillsIsRefusedAtTheField)
{
    // Two products with the same opening stock of 20, of which only one is named by a sale. The
    // sale of 2 leaves it at 18.
    const int sold = MakeProduct("已售货", 20);
    SaveSale(kWalkInCustomer, sold, 2);
    const int fresh = MakeProduct("新到货", 20);
    for (const auto& [id, name] : {std::pair{sold, u"已售货"}, std::pair{fresh, u"新到货"}}) {
        SCOPED_TRACE(Utf8(name));
        PutRow(2, id, name);
        dlg.ShowProductInPanel(2);
        // The whole record is kept for comparison. As the name is changed along with the stock, a
        // save that sent just the other fields would be noticed too.
        const Json::Value before = Product(id);
        Set(CProdListDlg::IDC_STOCK, u"30");
        SetName(CString(name) + u"改");
        HideTip();
        dlg.OnSaveProduct();
        EXPECT_EQ(Utf8(ShownText()), "");
        if (id == sold) {
            EXPECT_EQ(Utf8(Tip()), "该货品已有业务单据，库存只能通过单据改变！");
            EXPECT_EQ(FocusId(), CProdListDlg::IDC_STOCK);
            EXPECT_EQ(Product(id), before) << "nothing sent";
            EXPECT_EQ(dlg.m_nEditedProductId, id) << "the panel keeps the product";
            // This equals the current stock, 20 less the 2 sold, so it counts as unchanged and the
            // save goes through. The new name is still in the panel from the refused attempt and
            // is stored now.
            Set(CProdListDlg::IDC_STOCK, u"18.00");
            HideTip();
            dlg.OnSaveProduct();
            EXPECT_EQ(Utf8(ShownText()), "");
            EXPECT_TRUE(Tip().IsEmpty()) << Utf8(Tip());
            EXPECT_DOUBLE_EQ(Product(id)["cur_stock"].asDouble(), 18);
        } else {
            EXPECT_TRUE(Tip().IsEmpty()) << Utf8(Tip());
            EXPECT_DOUBLE_EQ(Product(id)["cur_stock"].asDouble(), 30);
        }
        // Holds for both products: the sold one gets its new name at the second save, the other at
        // the first.
        EXPECT_EQ(Product(id)["name"].asString(), Utf8(CString(name) + u"改"));
    }
}

TEST_F(ProdListPanel, AProductWithoutASecondUnitNeverSavesTheRatioOfTheOneBefore)
{
    const int boxed = NewProduct("整箱货"); // 箱 of 12
    const int single = MakeProduct("单件货", 0, 0, 1);
    PutRow(1, boxed, u"整箱货");
    PutRow(2, single, u"单件货");
    // Loads a ratio of 12 into the panel first. If showing the next product left that value in
    // place, the save below would store 12 where the record has 1.
    dlg.ShowProductInPanel(1);
    EXPECT_EQ(Utf8(Item(CProdListDlg::IDC_RATIO)), "1箱=12.00个");
    dlg.ShowProductInPanel(2);
    // Nothing is edited, so the ratio sent is exactly what showing the product put there.
    dlg.OnSaveProduct();
    EXPECT_DOUBLE_EQ(Product(single)["ratio"].asDouble(), 1);
}

TEST_F(ProdListPanel, CancelUnlocksTheScreenAndSendsNothing)
{
    dlg.OnNewProduct();
    SetName(u"不保存");
    dlg.OnCancelEdit();
    EXPECT_FALSE(dlg.m_bEditPanelRequested);
    // The lock set when the product was started has to be lifted by the cancel, though the typed
    // texts remain in the boxes.
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, CProdListDlg::IDC_CHANGE_CATEGORY)));
    EXPECT_EQ(Utf8(Item(CProdListDlg::IDC_NAME)), "不保存") << "the texts stay";
    EXPECT_FALSE(ProductByName("不保存").isMember("id"));
}

TEST_F(ProdListPanel, PictureOfARefusedSave)
{
    dlg.OnNewProduct();
    SetName(u"样品");
    // The maximum is left as a new product starts, so a minimum of 5 lies above it and the save is
    // refused.
    Set(CProdListDlg::IDC_MIN_STOCK, u"5");
    dlg.OnSaveProduct();
    // Without a balloon there would be nothing to picture, so the test stops here.
    ASSERT_FALSE(Tip().IsEmpty());
    Settle();
    // The tooltip is a window of its own and is passed separately, so that it appears in the
    // picture.
    EXPECT_TRUE(SaveShotWithPopups(dlg.m_hWnd, {dlg.m_tooltip.m_hWnd}, QStringLiteral(OXA_SHOTS_DIR "/pages"),
                                   "prodlist-panel-refused"));
}

} // namespace oxa::test

namespace oxa::test {

class ProdListPanelKeys : public ProdListRig {
  protected:
    // Enter as the screen's message loop hands it over; whether the screen took it.
    BOOL Enter(int id)
    {
        // The message is built by hand and given straight to PreTranslateMessage, without the
        // queue. The focus is set first, as it would be when an operator presses the key in that
        // edit.
        const HWND edit = ::GetDlgItem(dlg.m_hWnd, id);
        ::SetFocus(edit);
        MSG msg{};
        msg.hwnd = edit;
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_RETURN;
        return dlg.PreTranslateMessage(&msg);
    }
    bool DropDownShown() const
    {
        // The pointer is tested first, then the window handle, so that visibility is only asked of
        // a window that exists.
        return dlg.m_pUnitDropDown && dlg.m_pUnitDropDown->GetSafeHwnd() && dlg.m_pUnitDropDown->IsWindowVisible();
    }
};

TEST_F(ProdListPanelKeys, EnterInAPanelEditSavesTheProduct)
{
    // Every field gets a product name of its own, so the lookup after each round cannot find the
    // product saved by an earlier one.
    const struct {
        int field;
        const char* name;
    } cases[] = {{CProdListDlg::IDC_NAME, "回车品名"},          {CProdListDlg::IDC_SALE_PRICE, "回车零售价"},
                 {CProdListDlg::IDC_STOCK, "回车库存"},          {CProdListDlg::IDC_MIN_STOCK, "回车最低库存"},
                 {CProdListDlg::IDC_INIT_PRICE, "回车期初成本"}, {CProdListDlg::IDC_RATIO, "回车换算率"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dlg.OnNewProduct();
        SetName(CString(platform::Utf8ToWide(c.name)));
        EXPECT_TRUE(Enter(c.field));
        EXPECT_EQ(Utf8(ShownText()), "");
        EXPECT_TRUE(ProductByName(c.name).isMember("id"));
        EXPECT_TRUE(Item(CProdListDlg::IDC_NAME).IsEmpty()) << "the panel waits for the next product";
    }
}

// The program's focus for a balloon is no operator's focus: the unit edits'
// handlers neither open the drop-down nor pull the focus away from the field.
TEST_F(ProdListPanelKeys, ARefusedSaveByEnterKeepsTheFocusInTheRefusedFieldWithoutTheDropDown)
{
    // The expected field is a unit edit in one case and the ratio in the other, while Enter is
    // pressed in the name, so the refusal has to move the focus each time.
    const struct {
        const char* what;
        const char16_t* unit;
        const char16_t* unit2;
        int field;
    } cases[] = {{"no main unit", u"", u"箱", CProdListDlg::IDC_UNIT},
                 {"no ratio", u"个", u"箱", CProdListDlg::IDC_RATIO}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dlg.OnNewProduct();
        SetName(u"拒绝");
        SetUnits(c.unit, c.unit2);
        HideTip();
        EXPECT_TRUE(Enter(CProdListDlg::IDC_NAME));
        // Gives late focus handlers the chance to run. Checked any earlier, a drop-down that opens
        // afterwards would be missed.
        Settle();
        EXPECT_EQ(FocusId(), c.field);
        EXPECT_FALSE(DropDownShown());
        EXPECT_FALSE(Tip().IsEmpty());
        EXPECT_FALSE(ProductByName("拒绝").isMember("id"));
    }
    // The operator's own focus on an empty main unit still opens it.
    client.AddUnit(u"盒");
    // Empties the panel again, so that the main unit has no text when it gets the focus.
    dlg.OnNewProduct();
    Settle();
    dlg.m_editUnit.SetFocus();
    EXPECT_TRUE(DropDownShown());
    EXPECT_EQ(FocusId(), CProdListDlg::IDC_UNIT);
}

} // namespace oxa::test
