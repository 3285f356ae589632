// The income and expense items page's edit steps on a real store: adding and
// changing an item, the kind presets, the kind of an item in use, the built-in
// items, deleting, the name's checks and cleaning, and the rights.
#include "AccTypeListRig.h"

#include <QClipboard>
#include <QGuiApplication>

namespace oxa::test {
namespace {

// Adds readers of the store's own rows to the rig, so a test can tell what was really saved from
// what the grid shows. StoredText and StoredInt go through StoredRow, which loads the items anew
// on each call; nothing read here is left over from before a save.
class AccTypeListEdit : public AccTypeListRig {
  protected:
    // The stored row of the item; -1 when it is gone.
    int StoredRow(int id)
    {
        const Json::Value items = StoredItems();
        // A row index is only good for the reply it was found in, so that reply is kept for the
        // cell read that follows.
        stored = items;
        return RowWithId(items, id);
    }
    // An item that is gone and an empty column both read as an empty string; use StoredRow where
    // the difference matters.
    std::string StoredText(int id, const char* column)
    {
        const int row = StoredRow(id);
        return row < 0 ? std::string() : Utf8(JsonText(Cell(stored, static_cast<Json::ArrayIndex>(row), column)));
    }
    // A missing item gives -1, which can't be mistaken for the kinds 1 and 2 or the profit flags 0
    // and 1 compared in these tests.
    int StoredInt(int id, const char* column)
    {
        const int row = StoredRow(id);
        return row < 0 ? -1 : JsonInt(Cell(stored, static_cast<Json::ArrayIndex>(row), column));
    }
    // The items as the latest StoredRow call loaded them. The next call replaces them, so a row
    // index from an earlier call must not be used on them.
    Json::Value stored;
};

TEST_F(AccTypeListEdit, AnItemIsAddedAndThenChanged)
{
    Open();
    Click(D::IDC_ADD);
    ASSERT_TRUE(dlg->m_bPanelOpen);
    // What a new item starts with when nothing has been saved yet: no name, kind 收入, the profit
    // box ticked and the focus in the name field.
    EXPECT_EQ(U8(ItemText(D::IDC_NAME)), "");
    EXPECT_EQ(U8(ItemText(D::IDC_KIND)), "收入");
    EXPECT_EQ(dlg->m_chkProfit.GetCheck(), 1);
    EXPECT_EQ(::GetFocus(), dlg->m_edName.GetSafeHwnd());

    Type(D::IDC_NAME, u"房租");
    PickKind(u"支出");
    EXPECT_EQ(U8(ItemText(D::IDC_KIND)), "支出");
    EXPECT_FALSE(KindListShown());
    EXPECT_FALSE(SentAny("sele_sql")) << "a new item has no money entries to ask about";
    // The box starts ticked, so one click clears it. The 0 expected in the request and in the
    // store can then only come from this click, not from the preset.
    Click(D::IDC_PROFIT);
    EXPECT_EQ(dlg->m_chkProfit.GetCheck(), 0);

    ASSERT_TRUE(Save()) << Utf8(ShownText());
    // The exact list matters: the insert goes first and the reload follows, since a reload sent
    // before the insert would not show the new item.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"project.i", "project.q"}));
    const Json::Value added = recorder->Request("project.i");
    EXPECT_EQ(Wire(added["name"]), "房租");
    // The initials travel with the name in the request: 房租 gives FZ. They are worked out on the
    // page's side before sending.
    EXPECT_EQ(Wire(added["pinyin"]), "FZ");
    EXPECT_EQ(added["tye"].asInt(), 2);
    EXPECT_EQ(added["is_profit"].asInt(), 0);
    // The new item's id is read from the reloaded grid and then used to look in the store, so a
    // missing row has to stop the test here.
    const long row = RowOf(u"房租");
    ASSERT_GT(row, 0) << "the list is loaded again";
    const int id = _wtoi(CellText(D::COL_ID, row).GetString());
    EXPECT_EQ(StoredInt(id, "tye"), 2);
    EXPECT_EQ(StoredInt(id, "is_profit"), 0);
    // The panel stays open for the next item, preset to the kind just saved.
    EXPECT_TRUE(dlg->m_bPanelOpen);
    EXPECT_EQ(U8(ItemText(D::IDC_NAME)), "");
    EXPECT_EQ(U8(ItemText(D::IDC_KIND)), "支出");
    // Only the kind is carried over to the next item. The profit box is ticked again, though the
    // item just saved had it cleared.
    EXPECT_EQ(dlg->m_chkProfit.GetCheck(), 1);
    EXPECT_EQ(::GetFocus(), dlg->m_edName.GetSafeHwnd());

    // 修改 on its row: the panel takes the row's texts and the save goes to that item.
    PressButton(D::COL_CHANGE, row);
    EXPECT_EQ(U8(ItemText(D::IDC_NAME)), "房租");
    EXPECT_EQ(U8(ItemText(D::IDC_KIND)), "支出");
    EXPECT_EQ(dlg->m_chkProfit.GetCheck(), 0);
    // The panel keeps the id of the item it was opened for. With an id the save goes out as
    // project.u, while the new item above went out as project.i.
    EXPECT_EQ(dlg->m_nPanelId, id);
    Type(D::IDC_NAME, u"房屋租金");
    PickKind(u"收入");
    // The row's flag was 0, so this click ticks the box; name, kind and flag all change in one
    // save.
    Click(D::IDC_PROFIT);
    ASSERT_TRUE(Save()) << Utf8(ShownText());
    EXPECT_EQ(Sent(), (std::vector<std::string>{"project.u", "project.q"}));
    const Json::Value changed = recorder->Request("project.u");
    EXPECT_EQ(changed["id"].asInt(), id);
    EXPECT_EQ(Wire(changed["name"]), "房屋租金");
    // The initials are worked out again from the new name, 房屋租金 giving FWZJ; keeping FZ would
    // leave them behind the name.
    EXPECT_EQ(Wire(changed["pinyin"]), "FWZJ");
    EXPECT_EQ(StoredText(id, "name"), "房屋租金");
    EXPECT_EQ(StoredInt(id, "tye"), 1);
    EXPECT_EQ(StoredInt(id, "is_profit"), 1);
    // The old name must be gone from the list as well, which shows a rename and not a second item.
    EXPECT_EQ(RowOf(u"房租"), 0);
    EXPECT_GT(RowOf(u"房屋租金"), 0);
    EXPECT_EQ(dlg->m_nPanelId, 0) << "after the save the panel holds a new item";
}

TEST_F(AccTypeListEdit, NewItemsArePresetByTheFilterThenByTheLastKind)
{
    Open();
    // The last case returns to 全部 after 支出 and must give 收入 again. Without a save the preset
    // follows the filter, not the kind the panel showed before.
    const struct {
        int filter;
        const char* name;
        const char* preset;
    } filters[] = {{0, "全部", "收入"}, {1, "收入", "收入"}, {2, "支出", "支出"}, {0, "全部 again", "收入"}};
    for (const auto& f : filters) {
        SCOPED_TRACE(f.name);
        Filter(f.filter);
        Click(D::IDC_ADD);
        EXPECT_EQ(U8(ItemText(D::IDC_KIND)), f.preset);
    }

    // After an expense item is saved, every new item starts as an expense, whatever the filter.
    Type(D::IDC_NAME, u"水电费");
    PickKind(u"支出");
    ASSERT_TRUE(Save()) << Utf8(ShownText());
    EXPECT_EQ(U8(ItemText(D::IDC_KIND)), "支出");
    // By the table above both filters would give 收入, so the 支出 expected here can only come from
    // the item saved before.
    for (int filter : {1, 0}) {
        SCOPED_TRACE(filter);
        Filter(filter);
        Click(D::IDC_ADD);
        EXPECT_EQ(U8(ItemText(D::IDC_KIND)), "支出");
    }
    // A double-click on an empty row starts a new item with the same preset.
    DoubleClick(ItemRowCount() + 1);
    EXPECT_EQ(dlg->m_nPanelId, 0);
    EXPECT_EQ(U8(ItemText(D::IDC_KIND)), "支出");
}

TEST_F(AccTypeListEdit, AnItemInUseKeepsItsKindButMayBeRenamed)
{
    // Two items of the same kind, of which only the first gets a money entry, so a different
    // answer to the kind button can only come from that entry.
    const int used = NewItem(u"利息收入", 1);
    const int free = NewItem(u"租金收入", 1);
    BookEntry(used);
    Open();

    PressButton(D::COL_CHANGE, RowOf(u"利息收入"));
    ASSERT_EQ(dlg->m_nPanelId, used);
    // Boxes and requests from opening the page and the panel are dropped, so the checks below see
    // this one click alone.
    ClientHarness::TakeBoxes();
    recorder->Clear();
    Click(D::IDC_KIND_DROP);
    EXPECT_EQ(Sent(), std::vector<std::string>{"sele_sql"});
    EXPECT_EQ(Wire(recorder->Request("sele_sql")["sql"]), U8(acctypelist::InUseSql(used)))
        << "the question is built from the item's id alone";
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(U8(boxes[0].caption), "修改收支项目");
    EXPECT_EQ(U8(boxes[0].text), "该项目已经发生业务，无法修改项目类别！");
    EXPECT_EQ(boxes[0].iconKind, 48);
    EXPECT_EQ(boxes[0].buttonMode, 0);
    EXPECT_FALSE(KindListShown());
    EXPECT_EQ(U8(ItemText(D::IDC_KIND)), "收入");

    // The kind field taking the focus asks the same and opens nothing either.
    recorder->Clear();
    // The focus can reach the kind field without the drop button, so this way in needs the same
    // refusal.
    dlg->m_edKind.SetFocus();
    Settle();
    EXPECT_EQ(Sent(), std::vector<std::string>{"sele_sql"});
    EXPECT_FALSE(KindListShown());
    // Takes away the box the focus raised; left there, it would fail the check for no boxes at the
    // end of the test.
    ClientHarness::TakeBoxes();

    // Its name may change; the kind goes out as it was.
    Type(D::IDC_NAME, u"存款利息");
    ASSERT_TRUE(Save()) << Utf8(ShownText());
    // An update carries the kind even when it did not change, so a panel that lost it would
    // overwrite the stored one.
    EXPECT_EQ(recorder->Request("project.u")["tye"].asInt(), 1);
    EXPECT_EQ(StoredText(used, "name"), "存款利息");
    EXPECT_EQ(StoredInt(used, "tye"), 1);

    // An item without entries opens the list; the choice written back opens no second one.
    PressButton(D::COL_CHANGE, RowOf(u"租金收入"));
    ASSERT_EQ(dlg->m_nPanelId, free);
    recorder->Clear();
    // The focus and the drop button can both ask about entries, yet a whole pick must cost a
    // single question and end with the list closed.
    PickKind(u"支出");
    EXPECT_EQ(Sent(), std::vector<std::string>{"sele_sql"});
    EXPECT_EQ(U8(ItemText(D::IDC_KIND)), "支出");
    EXPECT_FALSE(KindListShown());
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(AccTypeListEdit, BuiltInItemsRefuseChangeAndDelete)
{
    Open();
    const long row = RowOf(u"进货支出");
    // The row must not be the first one, which is active after a load; otherwise the active cell
    // checked below would not show that the press moved it.
    ASSERT_GT(row, 1);
    ClientHarness::TakeBoxes();
    const struct {
        long col;
        const char* balloon;
    } buttons[] = {{D::COL_CHANGE, "该项目为系统固有数据，不允许修改！"},
                   {D::COL_DELETE, "该项目为系统固有数据，不允许被删除！"}};
    // The second pass runs on the same page, so each pass has to end with no balloon, no panel and
    // nothing selected.
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.balloon);
        recorder->Clear();
        PressButton(b.col, row);
        // A position of 0 means the balloon begins with this message; text after it is allowed.
        EXPECT_EQ(U8(Balloon()).find(b.balloon), 0u) << U8(Balloon());
        EXPECT_TRUE(Sent().empty());
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "no question before a refusal";
        EXPECT_FALSE(dlg->m_bPanelOpen);
        // A refused press selects no item. This differs from a delete that is asked about and
        // declined, which leaves its item selected.
        EXPECT_EQ(dlg->m_nSelectedId, -1);
        EXPECT_EQ(Active(), std::make_pair(0L, row));
        EXPECT_GE(StoredRow(2), 0) << "the store keeps it";
        // A click somewhere else on the page hides it.
        dlg->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        // It also clears the way for the next pass, whose balloon must be a new one.
        EXPECT_TRUE(Balloon().IsEmpty());
    }
    // A double-click on it refuses as 修改 does.
    DoubleClick(row);
    EXPECT_EQ(U8(Balloon()).find("该项目为系统固有数据，不允许修改！"), 0u);
    EXPECT_FALSE(dlg->m_bPanelOpen);
}

TEST_F(AccTypeListEdit, DeletingARowTakesThatItemAndTheRowsBelowMoveUp)
{
    // Without the built-in items the four below take rows 1 to 4, so the test can name rows by
    // number.
    DropBuiltIns();
    const int a = NewItem(u"甲", 1);
    const int b = NewItem(u"乙", 2);
    const int c = NewItem(u"丙", 1);
    const int d = NewItem(u"丁", 2);
    Open();
    ASSERT_EQ(ItemRowCount(), 4);
    ASSERT_EQ(RowOf(u"丙"), 3);

    ClientHarness::TakeBoxes();
    recorder->Clear();
    // Row 3 is 丙. Its delete moves 丁 from row 4 to row 3 and the active row from 3 to 2.
    PressButton(D::COL_DELETE, 3);
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(U8(boxes[0].caption), "删除收支项目");
    EXPECT_EQ(U8(boxes[0].text), "您确认删除当前选中的收支项目吗？");
    EXPECT_EQ(boxes[0].iconKind, 32);
    EXPECT_EQ(boxes[0].buttonMode, 289);
    // The delete is sent before the query; the moved rows checked below come from the list loaded
    // again.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"project.d", "project.q"}));
    EXPECT_EQ(recorder->Request("project.d")["id"].asInt(), c);
    EXPECT_EQ(StoredRow(c), -1);
    EXPECT_EQ(ItemRowCount(), 3);
    EXPECT_EQ(U8(CellText(D::COL_NAME, 1)), "甲");
    EXPECT_EQ(U8(CellText(D::COL_NAME, 2)), "乙");
    EXPECT_EQ(U8(CellText(D::COL_NAME, 3)), "丁") << "the row below moved up";
    EXPECT_EQ(_wtoi(CellText(D::COL_ID, 3).GetString()), d);
    // The button and the id of the old row 4 have to be cleared, or a press there would still act
    // on an item already shown in row 3.
    EXPECT_FALSE(IsButton(D::COL_DELETE, 4)) << "the old last row holds nothing";
    EXPECT_TRUE(CellText(D::COL_ID, 4).IsEmpty());
    EXPECT_EQ(Active().second, 2L) << "the active row moved one up";

    // Deleting row 1 keeps row 1.
    PressButton(D::COL_DELETE, 1);
    EXPECT_EQ(StoredRow(a), -1);
    EXPECT_EQ(U8(CellText(D::COL_NAME, 1)), "乙");
    // One up from row 1 would leave the items, so the active row stops at 1.
    EXPECT_EQ(Active().second, 1L);
    EXPECT_GE(StoredRow(b), 0);
}

TEST_F(AccTypeListEdit, ADeclinedOrRefusedDeleteLeavesTheList)
{
    const int used = NewItem(u"利息收入", 1);
    BookEntry(used);
    Open();
    const long row = RowOf(u"利息收入");
    ASSERT_GT(row, 1);

    // The answer 2 declines the question. It has to be set back to 1 before the second press,
    // which must get past the question to reach the store.
    ClientHarness::AnswerBoxesWith(2);
    recorder->Clear();
    PressButton(D::COL_DELETE, row);
    EXPECT_TRUE(Sent().empty()) << "取消 sends nothing";
    EXPECT_EQ(RowOf(u"利息收入"), row);

    // The store refuses an item with entries; its message is shown and nothing is reloaded.
    ClientHarness::AnswerBoxesWith(1);
    ClientHarness::TakeBoxes();
    recorder->Clear();
    PressButton(D::COL_DELETE, row);
    // A reload here would show up as project.q. The page sends one only after a delete that
    // worked.
    EXPECT_EQ(Sent(), std::vector<std::string>{"project.d"});
    EXPECT_NE(Utf8(ShownText()).find("该项目已经发生业务，不允许被删除！"), std::string::npos);
    EXPECT_EQ(RowOf(u"利息收入"), row);
    EXPECT_GE(StoredRow(used), 0);
}

TEST_F(AccTypeListEdit, ASaveGoesToThePanelsItemWhateverRowWasPickedSince)
{
    const int rent = NewItem(u"房租", 2);
    const int water = NewItem(u"水电", 2);
    Open();
    PressButton(D::COL_CHANGE, RowOf(u"房租"));
    Type(D::IDC_NAME, u"店面租金");
    // A delete started on another row and declined leaves that row selected.
    ClientHarness::AnswerBoxesWith(2);
    PressButton(D::COL_DELETE, RowOf(u"水电"));
    ClientHarness::AnswerBoxesWith(1);
    // The page now holds two different ids: the panel's is still 房租, the selected one is 水电. A
    // save that used the selected id would rename the wrong item.
    EXPECT_EQ(dlg->m_nSelectedId, water);

    ASSERT_TRUE(Save()) << Utf8(ShownText());
    EXPECT_EQ(recorder->Request("project.u")["id"].asInt(), rent);
    EXPECT_EQ(StoredText(rent, "name"), "店面租金");
    // The other item is read from the store too, since a correct request alone would not show that
    // it was left as it was.
    EXPECT_EQ(StoredText(water, "name"), "水电");
}

TEST_F(AccTypeListEdit, AnEmptyNameIsRefusedAndNamesAreCleanedBeforeTheyAreSent)
{
    Open();
    Click(D::IDC_ADD);
    // The second blank mixes ordinary spaces with the ideographic space U+3000, which must count
    // as blank too.
    for (const char16_t* blank : {u"", u"  \x3000 "}) {
        Type(D::IDC_NAME, blank);
        // The focus is first moved off the name field, so finding it there after the refusal shows
        // that the refusal brought it back.
        dlg->m_btnSave.SetFocus();
        EXPECT_FALSE(Save());
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(U8(Balloon()), "请输入项目名称！");
        EXPECT_EQ(::GetFocus(), dlg->m_edName.GetSafeHwnd());
        EXPECT_TRUE(dlg->m_bPanelOpen);
    }

    const CString fifty(u'费', 50);
    // A quote becomes an asterisk, while the bar, percent sign and comma become their full-width
    // forms. Blanks are cut at the ends only, so the one inside 老板's 茶水 stays. The last text has
    // 52 characters, of which the first 50 are sent.
    const struct {
        const char* name;
        CString typed;
        std::string sent;
    } cases[] = {
        {"a quote and blanks", u"  老板's 茶水 ", "老板*s 茶水"},
        {"bar, percent, comma", u"运费|快递%,加急", "运费｜快递％，加急"},
        {"written past the limit", fifty + u"超出", U8(fifty)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Click(D::IDC_ADD);
        Type(D::IDC_NAME, c.typed);
        ASSERT_TRUE(Save()) << Utf8(ShownText());
        EXPECT_EQ(Wire(recorder->Request("project.i")["name"]), c.sent);
        // The row is looked up by the cleaned name, because the reloaded list shows what was
        // stored and not what was typed.
        EXPECT_GT(RowOf(CString(platform::Utf8ToWide(c.sent).c_str())), 0);
    }

    // Enter in the name field saves.
    Type(D::IDC_NAME, u"快递费");
    dlg->m_edName.SetFocus();
    recorder->Clear();
    // True means the page took the key itself. Enter saves from the name field, so the focus has
    // to be there first.
    EXPECT_TRUE(KeyDown(VK_RETURN));
    Settle();
    EXPECT_TRUE(SentAny("project.i"));
    EXPECT_GT(RowOf(u"快递费"), 0);
}

TEST_F(AccTypeListEdit, TheNameFieldTakesFiftyCharacters)
{
    Open();
    Click(D::IDC_ADD);
    const HWND name = dlg->m_edName.GetSafeHwnd();
    // With 49 characters there is room for one more: the a is taken as the fiftieth and the b is
    // dropped. The caret is set to the end first, so nothing is selected that typing would
    // replace.
    Type(D::IDC_NAME, CString(u'字', 49));
    ::SendMessageW(name, EM_SETSEL, 49, 49);
    ::SendMessageW(name, WM_CHAR, u'a', 1);
    ::SendMessageW(name, WM_CHAR, u'b', 1);
    EXPECT_EQ(ItemText(D::IDC_NAME).GetLength(), 50) << "typing stops at 50";

    // A paste is cut at the limit too.
    Type(D::IDC_NAME, CString(u'字', 45));
    ::SendMessageW(name, EM_SETSEL, 45, 45);
    // Ten characters are pasted after 45, so only the first five fit. The paste is shortened, not
    // refused as a whole.
    QGuiApplication::clipboard()->setText(QStringLiteral("一二三四五六七八九十"));
    ::SendMessageW(name, WM_PASTE, 0, 0);
    EXPECT_EQ(U8(ItemText(D::IDC_NAME)), U8(CString(u'字', 45) + u"一二三四五"));
}

TEST_F(AccTypeListEdit, AFailedSaveKeepsThePanel)
{
    // The name is taken before the page opens, so the insert below is turned down by the store and
    // not by the page's own name checks.
    NewItem(u"房租", 2);
    Open();
    Click(D::IDC_ADD);
    Type(D::IDC_NAME, u"房租");
    ClientHarness::TakeBoxes();
    EXPECT_FALSE(Save()) << "names are unique in the store";
    EXPECT_EQ(Sent(), std::vector<std::string>{"project.i"}) << "no reload after a failure";
    EXPECT_NE(Utf8(ShownText()).find("已经存在"), std::string::npos);
    // The typed name has to survive the failure, so that the user can correct it instead of
    // starting again.
    EXPECT_EQ(U8(ItemText(D::IDC_NAME)), "房租");
    EXPECT_TRUE(dlg->m_bPanelOpen);
}

TEST_F(AccTypeListEdit, TheRightsOfTheEditSteps)
{
    const int rent = NewItem(u"房租", 2);
    // Without 1401: no 新增项目, and a double-click on an empty row is refused.
    OnlyRights({u"1400", u"1402", u"1403"});
    // The rights are set before the page opens, because the check below expects the add button to
    // be hidden from the start.
    Open();
    EXPECT_FALSE(Visible(D::IDC_ADD));
    ClientHarness::TakeBoxes();
    DoubleClick(ItemRowCount() + 1);
    std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(U8(boxes[0].text), "您没有相应的权限！");
    EXPECT_FALSE(dlg->m_bPanelOpen);

    // Without 1402: 修改 and a double-click on an item only show the balloon.
    OnlyRights({u"1400", u"1401", u"1403"});
    // The page stays open while the rights change, so the refusals from here on depend on the
    // rights held at the moment of the action.
    const long row = RowOf(u"房租");
    for (bool viaButton : {true, false}) {
        SCOPED_TRACE(viaButton ? "修改" : "double-click");
        recorder->Clear();
        if (viaButton)
            PressButton(D::COL_CHANGE, row);
        else
            DoubleClick(row);
        // A missing right to change speaks through the balloon, while the missing rights to add
        // and to delete raise a message box.
        EXPECT_EQ(U8(Balloon()).find("您没有收支项目的修改权限！"), 0u) << U8(Balloon());
        EXPECT_FALSE(dlg->m_bPanelOpen);
        EXPECT_TRUE(Sent().empty());
    }
    // With 1401 the empty row opens a new item.
    DoubleClick(ItemRowCount() + 1);
    EXPECT_TRUE(dlg->m_bPanelOpen);
    EXPECT_EQ(dlg->m_nPanelId, 0);

    // Without 1403 deleting is refused before anything else.
    OnlyRights({u"1400", u"1401", u"1402"});
    ClientHarness::TakeBoxes();
    recorder->Clear();
    PressButton(D::COL_DELETE, row);
    boxes = ClientHarness::TakeBoxes();
    // Exactly one box: the refusal comes instead of the question whether to delete, not after it.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(U8(boxes[0].text), "您没有相应的权限！");
    EXPECT_TRUE(Sent().empty());
    EXPECT_GE(StoredRow(rent), 0);
}

TEST_F(AccTypeListEdit, ADoubleClickOnAnItemOpensItsChange)
{
    // The item is stored with the profit flag 0. A panel opened for a new item would have the box
    // ticked, so the cleared box below shows that the row's own value was taken.
    const int rent = NewItem(u"房租", 2, 0);
    Open();
    DoubleClick(RowOf(u"房租"));
    EXPECT_TRUE(dlg->m_bPanelOpen);
    EXPECT_EQ(dlg->m_nPanelId, rent);
    EXPECT_EQ(U8(ItemText(D::IDC_NAME)), "房租");
    EXPECT_EQ(U8(ItemText(D::IDC_KIND)), "支出");
    EXPECT_EQ(dlg->m_chkProfit.GetCheck(), 0);
}

} // namespace
} // namespace oxa::test
