// The price search's in-place editor on a real store: loading a row, the save's
// checks and look-ups in their order, what a save writes and keeps, the keys and
// the focus watch. No page "报价" is open here, so a saved editor stays.
#include "../client/TradeFixture.h"
#include "GuiWait.h"
#include "ProdListWindow.h"

#include "client/LocalService.h"
#include "products/PriceSearchDlg.h"
#include "products/PriceSearchEditDlg.h"
#include "products/PriceSearchEditRules.h"

#include <functional>
#include <string>

namespace oxa::test {
namespace {

using E = CPriceSearchEditDlg;

// Makes the two handlers callable from the tests, which pass in a message or a timer id directly
// instead of waiting for the message loop to deliver one.
class EditUnderTest : public CPriceSearchEditDlg {
  public:
    using CPriceSearchEditDlg::OnTimer;
    using CPriceSearchEditDlg::PreTranslateMessage;
};

// What a product is made of at the service.
struct Card {
    std::string name{};
    std::string code{};
    // The defaults make a product that saves without a refusal, so a test names only the fields it
    // is about.
    std::string unit = "个";
    std::string unit2{};
    double ratio = 1;
    // Tests rely on these numbers as the unchanged values: stock 20.00 and trade price 8.00 after
    // loading, minimum 2 and maximum 50 after a save, sale price 10 before Enter saves. Changing
    // one here breaks them.
    double pur = 5, sale = 10, trade = 8, stock = 20, minStock = 2, maxStock = 50;
    std::string remark{};
    int hasPic = 0;
    // 0 means no category, and Make then leaves the field out of its request.
    int category = 0;
};

// Holds one editor over a bare popup window and carries a product around the full circle: Make
// creates it at the service, Record turns it into the row string a page would pass, LoadRow fills
// the editor, and Stored reads the product back after Save.
class PriceSearchEditRig : public TradeTest {
  public:
    // Public because the lambdas in the refusal table call it through a PriceSearchEditRig
    // reference, and a derived test class may not use a protected member through its base type.
    void Set(int id, const CString& text) { editor.SetDlgItemText(id, text); }

  protected:
    void SetUp() override
    {
        // Every test starts as an administrator with the change flag down, so a flag of 1 later
        // means that the test itself changed a product.
        h.Main().m_bIsAdmin = 1;
        h.Main().m_bProductsChanged = 0;
        // Set before the editor is created. The layout test, which needs another value, closes the
        // editor and opens it again for the same reason.
        h.Main().m_nIsProdCode = 0;
        ProdListWindow::LinkSkinIntoWorkFolder();
        m_owner = CreateWindowExW(0, u"#32770", u"报价", WS_POPUP | WS_VISIBLE, 0, 0, 900, 300, nullptr, nullptr,
                                  nullptr, nullptr);
        ASSERT_NE(m_owner, nullptr);
        OpenEditor();
        // Drops boxes shown while the windows were being made, so a test's own TakeBoxes returns
        // only what that test caused.
        ClientHarness::TakeBoxes();
        ClientHarness::AnswerBoxesWith(1);
    }
    // The editor goes first, while its parent still exists. gtest runs this even when SetUp
    // stopped at a failed assertion, hence the checks for windows that were never made.
    void TearDown() override
    {
        CloseEditor();
        if (m_owner && ::IsWindow(m_owner))
            DestroyWindow(m_owner);
        Settle();
    }
    void OpenEditor()
    {
        ASSERT_TRUE(editor.Create(E::IDD, CWnd::FromHandle(m_owner)));
        // The layout test passes this same width, 880, to LayOutStrip, so the two must change
        // together.
        editor.MoveWindow(0, 100, 880, 24);
        editor.ShowWindow(SW_SHOW);
        Settle();
    }
    // Does no harm when no window is open, so a test may close the editor itself and TearDown can
    // still call this.
    void CloseEditor()
    {
        if (editor.GetSafeHwnd())
            editor.DestroyWindow();
        Settle();
    }

    static std::string Utf8(const CString& text) { return platform::WideToUtf8(text.str()); }
    CString Item(int id) const
    {
        CString text;
        editor.GetDlgItemText(id, text);
        return text;
    }
    // The tip is how the editor reports a refusal; the tests read an empty text as "nothing was
    // refused".
    CString Tip() const { return editor.m_tooltip.GetShownText(); }
    // IsWindowVisible also requires the parents to be visible, so this answers as meant only while
    // the editor and its owner are shown.
    bool Shown(int id) const { return ::IsWindowVisible(::GetDlgItem(editor.m_hWnd, id)) != FALSE; }

    int Make(const Card& card)
    {
        Json::Value request;
        request["cmd"] = "product.i";
        request["name"] = card.name;
        request["code"] = card.code;
        request["unit"] = card.unit;
        request["unit2"] = card.unit2;
        request["ratio"] = card.ratio;
        request["pur_prc"] = card.pur;
        request["sale_prc"] = card.sale;
        request["trade_prc"] = card.trade;
        request["cur_stock"] = card.stock;
        request["min_stock"] = card.minStock;
        request["max_stock"] = card.maxStock;
        request["remark"] = card.remark;
        request["has_pic"] = card.hasPic;
        if (card.category)
            request["ptype_id"] = card.category;
        return RawNewId(request);
    }
    // Changes a single field of an existing record, for example product.p with is_stop 1 to stop a
    // product.
    void Raw(const char* cmd, int id, const char* key, const Json::Value& value)
    {
        Json::Value request;
        request["cmd"] = cmd;
        request["id"] = id;
        request[key] = value;
        RawNewId(request);
    }
    int NewCategory(const std::string& name)
    {
        Json::Value request;
        request["cmd"] = "ptype.i";
        request["name"] = name;
        // The rename test sends the same parent, so that only the category's name changes there.
        request["pid"] = 1;
        return RawNewId(request);
    }
    // Reads from the service and not from the editor, so the tests see what was really written.
    Json::Value Stored(int id)
    {
        Json::Value request;
        request["cmd"] = "rec.r";
        request["tbl"] = "products";
        request["id"] = id;
        // Tests compare two whole replies to show that nothing was written. Such a comparison
        // covers just the fields listed here, so a column left out could change unnoticed.
        request["flds"] = "id,name,code,unit,unit2,ratio,ptype_id,pur_prc,sale_prc,trade_prc,cur_stock,min_stock,"
                          "max_stock,remark,is_stop,has_pic,init_prc";
        return h.Raw(request);
    }

    static CString W(const std::string& text) { return CString(platform::Utf8ToWide(text)); }
    // The page's record of a product: the row texts, then the fields the editor does not read.
    static CString Record(int id, const Card& card)
    {
        // The order must match what ReadEditRow expects: the id is field 6, the constant 1 field
        // 7, the empty reference price field 8, and the maximum stock stands before the minimum.
        // Numbers get two decimals, so a price of 5 arrives, and is later shown, as 5.00.
        CString record;
        record.Format(u"%s~%.02f~%s~%.02f~%.02f~%.02f~%d~1~~%s~%s~%.02f~%.02f~%.02f~%s~%s~0~-1~%d", W(card.name),
                      card.stock, W(card.unit), card.pur, card.trade, card.sale, id, W(card.code), W(card.unit2),
                      card.ratio, card.maxStock, card.minStock, W(card.code), W(card.remark),
                      W(card.name).GetLength());
        return record;
    }
    // A product made and loaded into the editor.
    int MakeAndLoad(const Card& card)
    {
        const int id = Make(card);
        // EXPECT and not ASSERT, because gtest's fatal assertions cannot be used in a function
        // that returns a value.
        EXPECT_EQ(editor.LoadRow(Record(id, card), TRUE), 1);
        return id;
    }
    void Save()
    {
        // Clears the tip of an earlier save, so that Tip() afterwards speaks for this save alone.
        editor.m_tooltip.HideTooltip();
        editor.SaveProduct();
    }

    EditUnderTest editor;
    // Created in SetUp and destroyed in TearDown; the editor is its child and must not outlive it.
    HWND m_owner = nullptr;
};

// The three suites add nothing to the rig; they let gtest group and filter the tests by loading,
// saving and window behaviour.
class PriceSearchEditLoad : public PriceSearchEditRig {};
class PriceSearchEditSave : public PriceSearchEditRig {};
class PriceSearchEditWindow : public PriceSearchEditRig {};

} // namespace

TEST_F(PriceSearchEditLoad, TheRowFillsTheFieldsAndTheRecordGivesRemarkAndCategory)
{
    Card card;
    card.name = "冰红茶";
    card.code = "BHC";
    card.unit2 = "箱";
    card.ratio = 12;
    card.remark = "常备";
    card.category = NewCategory("饮料");
    const int id = Make(card);
    // The row and the stored product are made to differ so that the source of each field can be
    // told: the service holds a sale price of 10 and the remark 常备, the row says 11.00 and 旧的. The
    // editor must show 11.00 and 常备.
    Card shown = card;
    shown.sale = 11;      // the row as the page last read it
    shown.remark = "旧的"; // the row's remark field is not what the editor shows
    ASSERT_EQ(editor.LoadRow(Record(id, shown), TRUE), 1);

    EXPECT_EQ(editor.GetProductId(), id);
    // No field of the row carries the category, so its name can only have come from the service.
    EXPECT_EQ(Utf8(editor.GetCategoryName()), "饮料");
    const struct {
        int id;
        const char* text;
    } fields[] = {
        {E::IDC_CODE, "BHC"},        {E::IDC_NAME, "冰红茶"},      {E::IDC_STOCK, "20.00"},
        {E::IDC_UNIT, "个"},         {E::IDC_PUR_PRICE, "5.00"},   {E::IDC_TRADE_PRICE, "8.00"},
        {E::IDC_SALE_PRICE, "11.00"}, {E::IDC_UNIT2, "箱"},        {E::IDC_RATIO, "12.00"},
        {E::IDC_REMARK, "常备"},
    };
    for (const auto& field : fields)
        EXPECT_EQ(Utf8(Item(field.id)), field.text) << field.id;
    EXPECT_TRUE(Shown(E::IDC_PUR_PRICE));
    EXPECT_FALSE(Shown(E::IDC_PUR_MASK));
    // The second unit, the ratio and the remark were filled, as the table above checked, yet they
    // stay hidden: the strip has no place for them.
    for (int never : {E::IDC_REF_PRICE, E::IDC_UNIT2, E::IDC_RATIO, E::IDC_REMARK})
        EXPECT_FALSE(Shown(never)) << never;
    EXPECT_FALSE(Shown(E::IDC_CODE)) << "no product codes in this store";
}

TEST_F(PriceSearchEditLoad, RowsThatCannotBeLoadedAnswerZeroAndForgetTheLastRow)
{
    Card card;
    card.name = "已删除";
    const int deleted = Make(card);
    Json::Value del;
    del["cmd"] = "product.d";
    del["id"] = deleted;
    RawNewId(del);
    Card live;
    live.name = "在售";
    const int liveId = Make(live);
    CString thirteen = Record(liveId, live);
    // Record builds 19 fields; cutting at the last '~' six times leaves 13, one short of what a
    // row needs.
    for (int field = 0; field < 6; ++field) // keep fields 0 to 12
        thirteen = thirteen.Left(thirteen.ReverseFind(u'~'));

    const struct {
        const char* label;
        CString row;
    } cases[] = {
        {"empty", CString()},
        {"13 fields", thirteen},
        {"a product never made", Record(99999, live)},
        {"a product deleted since the search", Record(deleted, card)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A good row goes in before each bad one, so that there is an earlier product to forget.
        // Without it an id of 0 afterwards would prove nothing.
        ASSERT_EQ(editor.LoadRow(Record(liveId, live), TRUE), 1);
        EXPECT_EQ(editor.LoadRow(c.row, TRUE), 0);
        // For the empty row only the answer 0 is checked.
        if (!c.row.IsEmpty()) {
            EXPECT_EQ(editor.GetProductId(), 0);
            EXPECT_TRUE(editor.GetCategoryName().IsEmpty());
        }
    }
    editor.SaveProduct(); // nothing loaded: nothing is sent
    EXPECT_EQ(h.Main().m_bProductsChanged, 0);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(PriceSearchEditLoad, WithoutTheCostRightTheMaskShowsAndTheStoredPurchasePriceGoesBack)
{
    // The rights change after SetUp has already created the editor, so the mask can only appear if
    // the editor looks at them again when the row is loaded.
    h.Main().m_bIsAdmin = 0;
    h.Main().m_arrRights.RemoveAll();
    h.Main().m_arrRights.Add(u"1002");
    Card card;
    card.name = "进价保密";
    // Differs from the card's default of 5, so a default written back by mistake would be noticed.
    card.pur = 3.75;
    const int id = MakeAndLoad(card);
    EXPECT_FALSE(Shown(E::IDC_PUR_PRICE));
    EXPECT_TRUE(Shown(E::IDC_PUR_MASK));
    EXPECT_EQ(Utf8(Item(E::IDC_PUR_MASK)), "***");

    Set(E::IDC_SALE_PRICE, u"12.50");
    Save();
    // The user sees only the mask, yet saving another field must not disturb the cost: the sale
    // price moves to 12.50 and the purchase price is still 3.75.
    const Json::Value stored = Stored(id);
    EXPECT_DOUBLE_EQ(stored["pur_prc"].asDouble(), 3.75);
    EXPECT_DOUBLE_EQ(stored["sale_prc"].asDouble(), 12.5);
}

TEST_F(PriceSearchEditSave, AChangeIsWrittenAndMinMaxPictureCategoryAndOpeningCostStay)
{
    Card card;
    card.name = "矿泉水";
    card.code = "KQS";
    card.unit = "瓶";
    card.unit2 = "箱";
    card.ratio = 24;
    card.remark = "冷藏";
    card.hasPic = 1;
    card.category = NewCategory("饮料");
    const int id = MakeAndLoad(card);
    // Read before the edit, because the purchase price is about to drop from 5 to 0.80 and the
    // opening cost must not follow it.
    const double openingCost = Stored(id)["init_prc"].asDouble();

    // Spaces at both ends are there to be trimmed; the one inside the name has to survive.
    Set(E::IDC_NAME, u"  矿泉水 550ml ");
    Set(E::IDC_STOCK, u"30");
    Set(E::IDC_UNIT, u"支");
    Set(E::IDC_PUR_PRICE, u"0.80");
    Set(E::IDC_TRADE_PRICE, u"1.20");
    Set(E::IDC_SALE_PRICE, u"1.50");
    Save();
    EXPECT_TRUE(Tip().IsEmpty()) << Utf8(Tip());

    const Json::Value stored = Stored(id);
    EXPECT_EQ(stored["name"].asString(), "矿泉水 550ml") << "cleaned";
    EXPECT_EQ(stored["code"].asString(), "KQS");
    EXPECT_EQ(stored["unit"].asString(), "支");
    EXPECT_DOUBLE_EQ(stored["cur_stock"].asDouble(), 30);
    EXPECT_DOUBLE_EQ(stored["pur_prc"].asDouble(), 0.8);
    EXPECT_DOUBLE_EQ(stored["trade_prc"].asDouble(), 1.2);
    EXPECT_DOUBLE_EQ(stored["sale_prc"].asDouble(), 1.5);
    // From here on the values were not touched through the strip. They must come back as the card
    // made them, since a save that lost them would damage data the user never saw.
    EXPECT_EQ(stored["unit2"].asString(), "箱");
    EXPECT_DOUBLE_EQ(stored["ratio"].asDouble(), 24);
    EXPECT_DOUBLE_EQ(stored["min_stock"].asDouble(), 2);
    EXPECT_DOUBLE_EQ(stored["max_stock"].asDouble(), 50);
    EXPECT_EQ(stored["remark"].asString(), "冷藏");
    EXPECT_EQ(stored["has_pic"].asInt(), 1);
    EXPECT_EQ(stored["ptype_id"].asInt(), card.category);
    EXPECT_DOUBLE_EQ(stored["init_prc"].asDouble(), openingCost) << "no opening cost is sent";
    EXPECT_EQ(h.Main().m_bProductsChanged, 1);
}

// A product that bills name: a typed stock is refused at the stock field and nothing is
// written; the row's stock left as it was lets the rest of the card change.
TEST_F(PriceSearchEditSave, AStockTypedForAProductWithBillsIsRefusedAtTheField)
{
    Card card{.name = "已售货"};
    const int id = Make(card);
    // The sale gives the product a bill and takes 2 from the stock of 20. The card is then set to
    // 18, so the row carries the stock a page would read now.
    SaveSale(kWalkInCustomer, id, 2);
    card.stock = 18;
    ASSERT_EQ(editor.LoadRow(Record(id, card), TRUE), 1);
    const Json::Value before = Stored(id);
    Set(E::IDC_STOCK, u"30");
    // Changed together with the stock, so the comparison below shows that the whole save was
    // dropped and not only the stock.
    Set(E::IDC_SALE_PRICE, u"11.00");
    Save();
    EXPECT_EQ(Utf8(Tip()), "该货品已有业务单据，库存只能通过单据改变！");
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(editor.m_hWnd, E::IDC_STOCK));
    EXPECT_EQ(Stored(id), before) << "nothing written";
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());

    // The same text the row put there, so the stock no longer counts as typed. The 11.00 from the
    // refused attempt is still in its field and is what gets saved now.
    Set(E::IDC_STOCK, u"18.00");
    Save();
    EXPECT_TRUE(Tip().IsEmpty()) << Utf8(Tip());
    EXPECT_DOUBLE_EQ(Stored(id)["sale_prc"].asDouble(), 11);
    EXPECT_DOUBLE_EQ(Stored(id)["cur_stock"].asDouble(), 18);
}

// The look-up finds the product itself, since abc and ABC match apart from letter case. That must
// not count as a duplicate, and the new spelling must still be stored.
TEST_F(PriceSearchEditSave, OnlyTheLetterCaseChangedSavesUnderTheNewName)
{
    const int id = MakeAndLoad(Card{.name = "abc"});
    Set(E::IDC_NAME, u"ABC");
    Save();
    EXPECT_TRUE(Tip().IsEmpty()) << Utf8(Tip());
    EXPECT_EQ(Stored(id)["name"].asString(), "ABC");
}

TEST_F(PriceSearchEditSave, EachRefusalShowsItsTipFocusesItsFieldAndWritesNothing)
{
    // No row of the table collides with this one. It is there for the check at the end that
    // refusals leave a stopped product stopped.
    const int stopped = Make(Card{.name = "停用品"});
    Raw("product.p", stopped, "is_stop", 1);
    // These three are what the edits run into: abc for the rename, Cola for its code X9, and 可乐
    // for a name without a code.
    Make(Card{.name = "abc"});
    Make(Card{.name = "Cola", .code = "X9"});
    Make(Card{.name = "可乐"});

    // The last three rows take different ways through the look-ups. With code E1 the first one
    // finds the product itself under its old name, so the new name is looked up as well and abc is
    // found; X9 finds Cola by its code; with no code the name itself finds 可乐. All three put the
    // focus on the name, also when the code was the field changed.
    const struct {
        const char* label;
        Card edited;
        std::function<void(PriceSearchEditRig&)> change;
        const char* tip; // as the tip shows it: the kit breaks lines at "\n"
        int focus;
    } cases[] = {
        {"a blank name", Card{.name = "空名"}, [](auto& t) { t.Set(E::IDC_NAME, u"  "); },
         "品名规格不能为空，请确认！", E::IDC_NAME},
        {"the auxiliary unit as main unit", Card{.name = "同单位", .unit2 = "箱", .ratio = 6},
         [](auto& t) { t.Set(E::IDC_UNIT, u"箱"); }, "您保存的货品的主计量单位与辅助计量单位相同，请确认！",
         E::IDC_UNIT},
        {"renamed onto another product, own code kept", Card{.name = "改名", .code = "E1"},
         [](auto& t) { t.Set(E::IDC_NAME, u"abc"); }, "货品已存在，请确认！\n品名规格[ABC]！", E::IDC_NAME},
        {"another product's code", Card{.name = "代码", .code = "E2"}, [](auto& t) { t.Set(E::IDC_CODE, u"X9"); },
         "货品代码重复，请确认！\n品名规格[Cola]！", E::IDC_NAME},
        {"another live product's name, no code", Card{.name = "重名"},
         [](auto& t) { t.Set(E::IDC_NAME, u"可乐"); }, "货品重复，请确认！\n品名规格[可乐]！", E::IDC_NAME},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case edits a product of its own, so the names and codes in the table must differ
        // from one another and from the products made above.
        const int id = MakeAndLoad(c.edited);
        const Json::Value before = Stored(id);
        c.change(*this);
        Save();
        EXPECT_EQ(Utf8(Tip()), c.tip);
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(editor.m_hWnd, c.focus));
        EXPECT_EQ(Stored(id), before) << "nothing written";
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "refusals are tips, not boxes";
    }
    EXPECT_EQ(Stored(stopped)["is_stop"].asInt(), 1);
    EXPECT_EQ(h.Main().m_bProductsChanged, 0);
}

TEST_F(PriceSearchEditSave, TheNameOfAStoppedProductAsksToReenableItAndNeverSavesTheEditedOne)
{
    const int stopped = Make(Card{.name = "停用品"});
    Raw("product.p", stopped, "is_stop", 1);

    // The order matters: 2 declines and leaves the product stopped, so the second pass still has
    // something to ask about. With 1 first, the product would already be in use again and no
    // question would come.
    for (const int answer : {2, 1}) {
        SCOPED_TRACE(answer);
        const int id = MakeAndLoad(Card{.name = "在用品" + std::to_string(answer)});
        const Json::Value before = Stored(id);
        ClientHarness::AnswerBoxesWith(answer);
        Set(E::IDC_NAME, u"停用品");
        Save();
        const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(Utf8(boxes[0].caption), "启用货品");
        EXPECT_EQ(Utf8(boxes[0].text), "货品已存在，但已经停用，是否立即启用？");
        EXPECT_EQ(boxes[0].iconKind, 32);
        EXPECT_EQ(boxes[0].buttonMode, 4);
        EXPECT_EQ(Stored(id), before) << "the edited product is not written";
        if (answer == 1) {
            EXPECT_EQ(Stored(stopped)["is_stop"].asInt(), 0);
            // Agreeing re-enables the other product but does not free its name, so the edit is
            // still refused: the question's text stays as a tip and the focus returns to the name.
            EXPECT_EQ(Utf8(Tip()), "货品已存在，但已经停用，是否立即启用？");
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(editor.m_hWnd, E::IDC_NAME));
            // Raised by the re-enabling alone, as the edited product was not written.
            EXPECT_EQ(h.Main().m_bProductsChanged, 1);
        } else {
            EXPECT_EQ(Stored(stopped)["is_stop"].asInt(), 1);
            EXPECT_TRUE(Tip().IsEmpty());
        }
    }
}

TEST_F(PriceSearchEditSave, BothUnitsEmptyIsAccepted)
{
    // The second unit is empty by default, so the two units are equal here and the save has to get
    // past the check for equal units.
    const int id = MakeAndLoad(Card{.name = "散装", .unit = ""});
    Set(E::IDC_SALE_PRICE, u"3.00");
    Save();
    EXPECT_TRUE(Tip().IsEmpty()) << Utf8(Tip());
    EXPECT_DOUBLE_EQ(Stored(id)["sale_prc"].asDouble(), 3);
}

TEST_F(PriceSearchEditSave, ACategoryRenamedSinceLoadingKeepsTheProductInIt)
{
    const int category = NewCategory("零食");
    const int id = MakeAndLoad(Card{.name = "薯片", .category = category});
    // The editor loaded the category under its old name, which no longer exists at the service
    // after this. A save that relied on that name alone could not find the category again.
    Json::Value rename;
    rename["cmd"] = "ptype.u";
    rename["id"] = category;
    rename["pid"] = 1;
    rename["name"] = "休闲零食";
    RawNewId(rename);
    Set(E::IDC_SALE_PRICE, u"6.00");
    Save();
    const Json::Value stored = Stored(id);
    // Shows that the save went through, so the unchanged category below is not just the result of
    // a refusal.
    EXPECT_DOUBLE_EQ(stored["sale_prc"].asDouble(), 6);
    EXPECT_EQ(stored["ptype_id"].asInt(), category);
}

TEST_F(PriceSearchEditSave, AClickOnSaveHandsTheProductToThePageWhichDestroysTheEditor)
{
    // The page "报价" as the main window's tab holds it, with an editor of its own.
    CPriceSearchDlg page;
    ASSERT_TRUE(page.Create(CPriceSearchDlg::IDD, CWnd::FromHandle(m_owner)));
    // The tab name is what lets the editor find its page. The other tests register no such tab,
    // which is why their editor stays open after a save.
    ASSERT_EQ(h.Main().m_tabCtrl.AddTab(u"报价", u"报价", &page, 0, 0), 1);
    // Allocated here but never deleted here: the page takes it over through m_pEditDlg and
    // destroys it during the save.
    auto* pEditor = new CPriceSearchEditDlg();
    ASSERT_TRUE(pEditor->Create(E::IDD, &page));
    page.m_pEditDlg = pEditor;
    const Card card{.name = "交给页面"};
    const int id = Make(card);
    ASSERT_EQ(pEditor->LoadRow(Record(id, card), TRUE), 1);
    pEditor->ShowWindow(SW_SHOW);
    pEditor->SetDlgItemText(E::IDC_SALE_PRICE, u"4.40");

    // Kept aside because pEditor may not be used after the click. A window handle can still be
    // passed to IsWindow once its window is gone.
    const HWND hSave = ::GetDlgItem(pEditor->m_hWnd, E::IDC_SAVE);
    ::SendMessageW(pEditor->m_hWnd, WM_COMMAND, MAKEWPARAM(E::IDC_SAVE, BN_CLICKED), reinterpret_cast<LPARAM>(hSave));
    Settle();
    EXPECT_EQ(page.m_pEditDlg, nullptr) << "the page destroyed the editor";
    EXPECT_FALSE(::IsWindow(hSave));
    EXPECT_DOUBLE_EQ(Stored(id)["sale_prc"].asDouble(), 4.4);
    // The tab was given a pointer to the local page, so it is removed before the page is destroyed
    // and goes out of scope.
    h.Main().m_tabCtrl.RemoveTab(u"报价");
    page.DestroyWindow();
}

TEST_F(PriceSearchEditWindow, TheControlsSitWhereTheStripPutsThemWithAndWithoutCodes)
{
    for (const int codes : {0, 1}) {
        SCOPED_TRACE(codes);
        // The editor from SetUp was made with codes off, so each pass builds a new one after
        // changing the setting.
        CloseEditor();
        h.Main().m_nIsProdCode = codes;
        OpenEditor();
        const pricesearchedit::StripLayout layout = pricesearchedit::LayOutStrip(880, codes != 0);
        auto at = [&](int id) {
            CRect rc;
            ::GetWindowRect(::GetDlgItem(editor.m_hWnd, id), &rc);
            // GetWindowRect answers in screen coordinates while LayOutStrip works from the strip's
            // own corner.
            editor.ScreenToClient(&rc);
            return rc;
        };
        EXPECT_EQ(Shown(E::IDC_CODE), codes != 0);
        // Without codes the layout gives this field an empty rectangle, so its place is compared
        // only when it is shown.
        if (codes) {
            EXPECT_EQ(at(E::IDC_CODE), layout.rcCode);
        }
        EXPECT_EQ(at(E::IDC_NAME), layout.rcName);
        EXPECT_EQ(at(E::IDC_STOCK), layout.rcStock);
        EXPECT_EQ(at(E::IDC_UNIT), layout.rcUnit);
        EXPECT_EQ(at(E::IDC_PUR_PRICE), layout.rcPurPrice);
        // The mask lies exactly over the purchase price, so showing one in place of the other
        // leaves no gap in the strip.
        EXPECT_EQ(at(E::IDC_PUR_MASK), layout.rcPurPrice);
        EXPECT_EQ(at(E::IDC_TRADE_PRICE), layout.rcTradePrice);
        EXPECT_EQ(at(E::IDC_SALE_PRICE), layout.rcSalePrice);
        EXPECT_EQ(at(E::IDC_SAVE), layout.rcSave);
    }
}

TEST_F(PriceSearchEditWindow, EnterMovesOnOrSavesOnTheButtonAndEscapeDoesNothing)
{
    const int id = MakeAndLoad(Card{.name = "键盘"});
    // Hands the editor a key press as the message loop would and returns whether the editor took
    // it. The key is not sent on to the control, so what follows is the editor's doing alone.
    auto key = [&](int controlId, WPARAM vk) {
        MSG msg{};
        msg.hwnd = ::GetDlgItem(editor.m_hWnd, controlId);
        msg.message = WM_KEYDOWN;
        msg.wParam = vk;
        return editor.PreTranslateMessage(&msg);
    };
    ::SetFocus(::GetDlgItem(editor.m_hWnd, E::IDC_NAME));
    // Typed before the first Enter, so a save made too early would show as 9.9 instead of the
    // card's 10.
    Set(E::IDC_SALE_PRICE, u"9.90");
    EXPECT_TRUE(key(E::IDC_NAME, VK_RETURN));
    EXPECT_EQ(ProdListWindow::FocusId(), E::IDC_STOCK) << "Enter stands for Tab";
    EXPECT_DOUBLE_EQ(Stored(id)["sale_prc"].asDouble(), 10) << "Enter in a field saves nothing";

    // TRUE means the key was used up, so it does not reach the usual dialog handling, where Escape
    // would cancel the window.
    EXPECT_TRUE(key(E::IDC_STOCK, VK_ESCAPE));
    EXPECT_TRUE(editor.IsWindowVisible()) << "Escape neither closes nor hides";

    ::SetFocus(::GetDlgItem(editor.m_hWnd, E::IDC_SAVE));
    EXPECT_TRUE(key(E::IDC_SAVE, VK_RETURN));
    EXPECT_DOUBLE_EQ(Stored(id)["sale_prc"].asDouble(), 9.9);
}

TEST_F(PriceSearchEditWindow, TheFocusWatchHidesTheStripOnlyOnceTheFocusLeavesIt)
{
    MakeAndLoad(Card{.name = "焦点"});
    // Save belongs to the strip as well: if the focus on it counted as leaving, the strip could
    // vanish before the button did its work.
    for (int id : {E::IDC_NAME, E::IDC_STOCK, E::IDC_UNIT, E::IDC_PUR_PRICE, E::IDC_TRADE_PRICE, E::IDC_SALE_PRICE,
                   E::IDC_SAVE}) {
        ::SetFocus(::GetDlgItem(editor.m_hWnd, id));
        // Runs one check at once, without waiting for the timer to fire.
        editor.OnTimer(E::kFocusTimer);
        EXPECT_TRUE(editor.IsWindowVisible()) << id;
    }
    ::SetFocus(m_owner);
    // The owner is the editor's parent but not part of the strip, so the focus there counts as
    // gone.
    editor.OnTimer(E::kFocusTimer);
    EXPECT_FALSE(editor.IsWindowVisible());
    EXPECT_TRUE(editor.GetSafeHwnd() != nullptr) << "hidden, not destroyed";
    EXPECT_GT(editor.GetProductId(), 0) << "kept for the page";
}

} // namespace oxa::test
