// The product list's row actions on a real store: stop and re-enable, delete with
// its confirmation, batch delete with a refused product, select all and moving the
// checked products to another category.
#include "ProdListPanelRig.h"

namespace oxa::test {

class ProdListActions : public ProdListRig {};

// The check goes by the size of the stock, not its sign: -0.30 is refused just like 0.50. A value
// as small as 0.004, which is 0.00 at two decimals, counts as zero and lets the product stop.
TEST_F(ProdListActions, StoppingIsRefusedWhileTheShownStockIsNotZero)
{
    struct Case {
        const char16_t* stock;
        bool stops;
    } const cases[] = {{u"0.50", false}, {u"-0.30", false}, {u"1.00", false}, {u"0.00", true}, {u"0.004", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.stock));
        // The product is stored with stock 0 in every case while the row shows c.stock, so a
        // refusal can come only from the figure in the grid.
        const int id = MakeProduct("停用" + Utf8(c.stock), 0);
        PutRow(3, id, u"停用", c.stock);
        HideTip();
        Click(CProdListDlg::COL_STOP, 3);
        EXPECT_EQ(Product(id)["is_stop"].asInt(), c.stops ? 1 : 0);
        EXPECT_EQ(Utf8(Tip()), c.stops ? "" : "该货品的库存不为零，不能停用!\n");
        EXPECT_EQ(h.Main().m_bProductsChanged, c.stops ? 1 : 0);
        // Reset by hand, as a flag left at 1 by the 0.00 case would hide a missing change in the
        // 0.004 case.
        h.Main().m_bProductsChanged = 0;
    }
}

TEST_F(ProdListActions, AStoppedProductIsEnabledAgainWhateverItsStock)
{
    // The last argument creates the product already stopped, so the same button now works the
    // other way. The shown stock of 3.00 would refuse a stop but does not hold back enabling.
    const int id = MakeProduct("已停用", 0, 1);
    PutRow(1, id, u"已停用", u"3.00");
    Click(CProdListDlg::COL_STOP, 1);
    EXPECT_EQ(Product(id)["is_stop"].asInt(), 0);
    EXPECT_EQ(h.Main().m_bProductsChanged, 1);
}

TEST_F(ProdListActions, DeleteAsksFirstAndReportsTheServicesRefusal)
{
    const int free = MakeProduct("可删除", 0);
    const int used = NewProduct("有业务");
    SaveSale(kWalkInCustomer, used, 1);
    PutRow(1, free, u"可删除");
    PutRow(4, used, u"有业务", u"99.00");
    // Taking the boxes empties the record, so the count below covers this click alone.
    ClientHarness::TakeBoxes();

    // The answer is set before the click, because the confirmation is asked and answered inside
    // it. 2 is the Windows id for Cancel and 1 the one for OK.
    ClientHarness::AnswerBoxesWith(2);
    Click(CProdListDlg::COL_DELETE, 1);
    std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].caption), "删除货品");
    EXPECT_EQ(Utf8(boxes[0].text), "您确认删除当前选中的货品吗？");
    EXPECT_EQ(Product(free)["is_del"].asInt(), 0) << "cancelled: nothing sent";

    ClientHarness::AnswerBoxesWith(1);
    Click(CProdListDlg::COL_DELETE, 1);
    EXPECT_EQ(Product(free)["is_del"].asInt(), 1);
    EXPECT_EQ(h.Main().m_bProductsChanged, 1);

    // Cleared after the successful delete, so that the 0 checked below shows the refused delete
    // did not raise it.
    h.Main().m_bProductsChanged = 0;
    PutRow(4, used, u"有业务", u"99.00"); // the delete reloaded the page
    Click(CProdListDlg::COL_DELETE, 4);
    EXPECT_EQ(Product(used)["is_del"].asInt(), 0);
    EXPECT_EQ(Utf8(Tip()), "该货品存在业务记录且库存不为零，不能删除\n");
    EXPECT_EQ(h.Main().m_bProductsChanged, 0);
    EXPECT_EQ(dlg.m_nHighlightRow, 1) << "moved up only after a delete";
}

TEST_F(ProdListActions, WithoutTheRightsTheButtonsOnlyExplain)
{
    const int id = MakeProduct("无权限", 0);
    PutRow(2, id, u"无权限");
    // The admin flag goes together with the rights list, so that neither of them can grant the
    // action.
    h.Main().m_bIsAdmin = 0;
    h.Main().m_arrRights.RemoveAll();
    ClientHarness::TakeBoxes();
    Click(CProdListDlg::COL_DELETE, 2);
    EXPECT_EQ(Utf8(Tip()), "您没有删除货品权限!\n");
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "no confirmation without the right";
    EXPECT_EQ(Product(id)["is_del"].asInt(), 0);

    Click(CProdListDlg::COL_EDIT, 2);
    EXPECT_EQ(Utf8(Tip()), "您没有编辑货品权限!\n");
    EXPECT_EQ(dlg.m_nEditedProductId, 0);
    EXPECT_FALSE(dlg.m_bEditPanelRequested);
}

TEST_F(ProdListActions, EditAndDoubleClickOpenTheProductAndAnEmptyRowStartsANewOne)
{
    const int id = MakeProduct("双击", 7);
    PutRow(1, id, u"双击", u"7.00");
    SSSetActiveCell(grid, CProdListDlg::COL_NAME, 1);
    dlg.OnGridDblClick();
    EXPECT_EQ(dlg.m_nEditedProductId, id);
    EXPECT_EQ(Utf8(Item(CProdListDlg::IDC_NAME)), "双击");
    EXPECT_EQ(Utf8(Item(CProdListDlg::IDC_STOCK)), "7.00");

    SSSetActiveCell(grid, CProdListDlg::COL_NAME, 5);
    dlg.OnGridDblClick();
    EXPECT_TRUE(dlg.m_bAddingNew);
    EXPECT_EQ(dlg.m_nEditedProductId, 0);
    EXPECT_TRUE(Item(CProdListDlg::IDC_NAME).IsEmpty());

    // Editing straight after an empty row was opened must leave the adding state, or the form
    // would hold an existing product while still marked as a new one.
    Click(CProdListDlg::COL_EDIT, 1);
    EXPECT_FALSE(dlg.m_bAddingNew);
    EXPECT_EQ(dlg.m_nEditedProductId, id);
}

TEST_F(ProdListActions, BatchDeleteCountsTheRefusedProducts)
{
    HideTip();
    dlg.OnBatchDelete();
    EXPECT_EQ(Utf8(Tip()), "请勾选将要删除的货品\n");

    // The refusal needs both business and stock: the second product has stock 5 but no sale and is
    // deleted, while the third has a sale and is kept. The kept one sits in row 2, between the
    // others, so the batch must carry on past a refusal. The closing box then counts 3 handled as
    // 2 deleted plus 1 refused.
    const int a = MakeProduct("批删甲", 0), b = MakeProduct("批删乙", 5), used = NewProduct("批删丙");
    SaveSale(kWalkInCustomer, used, 1);
    PutRow(1, a, u"批删甲");
    PutRow(2, used, u"批删丙", u"99.00");
    PutRow(3, b, u"批删乙");
    for (long row : {1, 2, 3})
        Check(row);
    ClientHarness::TakeBoxes();
    dlg.OnBatchDelete();
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(Utf8(boxes[0].text), "您确认删除选中的货品资料吗？其中已发生业务且库存不为零的货品不会被删除！");
    EXPECT_EQ(Utf8(boxes[1].text), "本次操作只处理3个货品，其中删除2个货品资料，1个货品不允许删除（发生业务且库存不为零）！");
    EXPECT_EQ(boxes[1].iconKind, 96);
    EXPECT_EQ(Product(a)["is_del"].asInt(), 1);
    EXPECT_EQ(Product(b)["is_del"].asInt(), 1);
    EXPECT_EQ(Product(used)["is_del"].asInt(), 0);
    // One refusal among the three does not hold back the flag, since two products did change.
    EXPECT_EQ(h.Main().m_bProductsChanged, 1);
}

TEST_F(ProdListActions, SelectAllChecksOnlyRowsWithAProduct)
{
    PutRow(1, MakeProduct("全选甲", 0), u"全选甲");
    PutRow(2, MakeProduct("全选乙", 0), u"全选乙");
    dlg.OnSelectAll();
    EXPECT_EQ(Utf8(CUtils::GetCellText(grid, CProdListDlg::COL_CHECK, 1)), "1");
    EXPECT_EQ(Utf8(CUtils::GetCellText(grid, CProdListDlg::COL_CHECK, 2)), "1");
    // A row without a product keeps an empty check cell, which differs from the "0" of a product
    // row that has been unchecked.
    EXPECT_TRUE(CUtils::GetCellText(grid, CProdListDlg::COL_CHECK, 3).IsEmpty());
    // A second call undoes the first, so the same button selects and clears.
    dlg.OnSelectAll();
    EXPECT_EQ(Utf8(CUtils::GetCellText(grid, CProdListDlg::COL_CHECK, 1)), "0");
}

TEST_F(ProdListActions, ChangeCategoryMovesTheCheckedProductsToARealCategoryOnly)
{
    const int target = NewCategory("零食");
    const int a = MakeProduct("移动甲", 0), b = MakeProduct("移动乙", 0), c = MakeProduct("不动丙", 0);
    // Taken from the product that is never checked. It also serves as the starting category of the
    // other two, because the same helper made all three.
    const int before = Product(c)["ptype_id"].asInt();
    PutRow(1, a, u"移动甲");
    PutRow(2, b, u"移动乙");
    PutRow(3, c, u"不动丙");

    HideTip();
    dlg.OnChangeCategory();
    EXPECT_EQ(Utf8(Tip()), "请选择货品类别\n") << "no target";

    Set(CProdListDlg::IDC_TARGET_CATEGORY, u"零食");
    HideTip();
    dlg.OnChangeCategory();
    EXPECT_EQ(Utf8(Tip()), "请勾选需要修改类别的货品\n") << "nothing checked";

    Check(1);
    Check(2);
    // A name that matches no category gets the same tip as an empty box, and this is tested with
    // rows already checked so that the missing check cannot be the cause.
    Set(CProdListDlg::IDC_TARGET_CATEGORY, u"没有这个类别");
    HideTip();
    dlg.OnChangeCategory();
    EXPECT_EQ(Utf8(Tip()), "请选择货品类别\n");
    EXPECT_EQ(Product(a)["ptype_id"].asInt(), before) << "an unknown name moves nothing";

    Set(CProdListDlg::IDC_TARGET_CATEGORY, u"零食");
    dlg.OnChangeCategory();
    EXPECT_EQ(Utf8(ShownText()), "");
    EXPECT_EQ(Product(a)["ptype_id"].asInt(), target);
    EXPECT_EQ(Product(b)["ptype_id"].asInt(), target);
    EXPECT_EQ(Product(c)["ptype_id"].asInt(), before);
    // The move must change the category alone, so other fields of the product are read back as
    // well.
    EXPECT_EQ(Product(a)["name"].asString(), "移动甲");
    EXPECT_EQ(Product(a)["remark"].asString(), "常备");
    // The target box is emptied after a move, so a second move has to name its category again.
    EXPECT_TRUE(Item(CProdListDlg::IDC_TARGET_CATEGORY).IsEmpty());
    EXPECT_EQ(h.Main().m_bProductsChanged, 1);
}

} // namespace oxa::test
