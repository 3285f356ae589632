// The category tree of the product list against a real service, in the
// screen's own window; the probe opens the menu's handlers to the test.
#include "CategoryRig.h"
#include "GuiWait.h"
#include "ModalScript.h"
#include "ProdListWindow.h"
#include "WindowShots.h"

#include "framework/PopupMenuSkinner.h"
#include "products/ProdListDlg.h"
#include "products/ProductTypeAdd.h"

#include <Widgetry/SkinImage.h>

#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::test {
namespace {

// Makes the protected handlers callable and reads the category tooltip, which is a different one
// from the edit panel's.
class TypesProbe : public CProdListDlg {
  public:
    using CProdListDlg::OnAddType;
    using CProdListDlg::OnDeleteType;
    using CProdListDlg::OnModifyType;
    using CProdListDlg::OnRclickTypeTree;
    std::string ShownTip() const { return Utf8(m_typeTip.GetShownText()); }
};

// Each test puts its categories into the store through the rig, opens the screen on them and
// compares the tree, written as one line of text, with what it expects.
class ProdListTypes : public ::testing::Test {
  protected:
    void SetUp() override { ClientHarness::TakeBoxes(); }
    void TearDown() override
    {
        window.Close();
        // The menu test takes the admin flag away; it is given back here even when that test stops
        // early.
        rig.Harness().Main().m_bIsAdmin = 1;
    }
    // Not part of SetUp, because a test has to store its categories before the tree is built from
    // them.
    void Open()
    {
        ASSERT_TRUE(window.Open(dlg, 900, 600));
        dlg.InitTypeTree();
        Settle();
    }
    // "name(child,child)" from a node down, siblings in tree order.
    std::string Shape(HTREEITEM item) const
    {
        const CTreeCtrl& tree = dlg.m_treeType;
        std::string text = Utf8(tree.GetItemText(item));
        HTREEITEM child = tree.GetChildItem(item);
        // A leaf is its bare name, so 甲 with the child 乙 gives "甲(乙)" and 乙 alone gives "乙".
        if (child == nullptr)
            return text;
        text += "(";
        for (bool first = true; child != nullptr; child = tree.GetNextSiblingItem(child), first = false)
            text += (first ? "" : ",") + Shape(child);
        return text + ")";
    }
    std::string Shape() const { return Shape(dlg.m_treeType.GetRootItem()); }
    // Searches from the root each time and gives null when the name is not in the tree. A handle
    // should not be kept across a rebuild of the tree.
    HTREEITEM Node(const CString& name) const { return dlg.FindTypeNode(dlg.m_treeType.GetRootItem(), name); }
    void Select(const CString& name)
    {
        HTREEITEM node = Node(name);
        ASSERT_NE(node, nullptr) << Utf8(name);
        dlg.m_treeType.SelectItem(node);
        Settle();
    }
    // The cursor over the node, as the right button leaves it.
    void PointAt(HTREEITEM node)
    {
        CRect label;
        // TRUE asks for the rectangle of the label alone. A point 3 pixels inside its left edge
        // and at half its height is then surely on the node's text.
        ASSERT_TRUE(dlg.m_treeType.GetItemRect(node, &label, TRUE));
        dlg.m_treeType.ClientToScreen(&label);
        SetCursorPos(label.left + 3, label.CenterPoint().y);
    }
    // Runs action while a modal category dialog is up, from inside its loop.
    void WithDialog(const std::function<void()>& open, const std::function<void(HWND)>& inside)
    {
        // The call to open does not return while the dialog is up, so everything done to the
        // dialog has to come from timers that run in its message loop. This one gives up after 20
        // seconds and aborts the active window, so that a stuck dialog fails the test instead of
        // hanging it.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (HWND up = GetActiveWindow())
                PostMessageW(up, WM_COMMAND, IDABORT, 0);
        });
        guard.start(20000);
        QTimer reader;
        reader.setInterval(10);
        bool done = false;
        QObject::connect(&reader, &QTimer::timeout, [&] {
            HWND up = GetActiveWindow();
            // The window owning the screen and the screen itself can be active before the dialog
            // is. A name edit among the children tells the category dialog from other windows.
            if (done || up == nullptr || up == window.Owner() || up == dlg.m_hWnd || !GetDlgItem(up, CProductTypeAdd::IDC_NAME))
                return;
            // Set before inside runs, because clicking or typing there can process events and let
            // this timer fire again.
            done = true;
            inside(up);
        });
        reader.start();
        open();
        reader.stop();
        guard.stop();
        EXPECT_TRUE(done) << "the category dialog came up";
    }

    CategoryRig rig;
    TypesProbe dlg;
    ProdListWindow window;
};

// Fills a statement that has exactly two %d places, in the order of the arguments.
CString Sql(const char16_t* format, int a, int b)
{
    CString sql;
    sql.Format(format, a, b);
    return sql;
}

TEST_F(ProdListTypes, EachCategoryOnceUnderItsParentLoopsAndOrphansLeftOut)
{
    // The categories are first added with valid parents and then bent by direct updates.
    const int a = rig.Add(u"甲", 1, u"a");
    rig.Add(u"乙", a, u"b");
    const int c = rig.Add(u"丙", 1, u"c");
    const int e = rig.Add(u"戊", 1, u"e");
    const int f = rig.Add(u"己", e, u"f");
    const int orphan = rig.Add(u"孤", 1, u"g");
    rig.Sql(Sql(u"update ptypes set pid=%d where id=%d", c, c));     // its own parent: under category 1
    // 己 already has 戊 as its parent, so this closes a ring of two. Neither can be reached from the
    // root, and both are missing from the expected tree.
    rig.Sql(Sql(u"update ptypes set pid=%d where id=%d", f, e));     // 戊 and 己 parent each other
    rig.Sql(Sql(u"update ptypes set pid=%d where id=%d", 999, orphan)); // no such parent
    // A root that is its own parent must not be listed as its own child, or building the tree
    // would never end.
    rig.Sql(u"update ptypes set pid=1 where id=1");                   // the root names itself
    Open();
    EXPECT_EQ(Shape(), "全部类别(甲(乙),丙,其他类别)");
    EXPECT_EQ(Utf8(dlg.m_strCategoryFilter), "全部类别");
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(ProdListTypes, SelectingLoadsPageOneAndShowsSubCategoriesAddedSince)
{
    const int a = rig.Add(u"甲", 1);
    Open();
    // Moved off page 1 so that the selection is seen to bring it back.
    dlg.m_nCurPage = 2;
    // Added behind the screen's back, after the tree was built, so it can only appear if selecting
    // 甲 reads its children again.
    rig.Add(u"甲下", a);
    Select(u"甲");
    EXPECT_EQ(Shape(), "全部类别(甲(甲下),其他类别)");
    EXPECT_EQ(dlg.m_nCurPage, 1);
    EXPECT_EQ(Utf8(dlg.m_strCategoryFilter), "甲");
    Select(u"甲下");
    EXPECT_EQ(Utf8(dlg.m_strCategoryFilter), "甲下");
    EXPECT_EQ(Utf8(dlg.m_strParentType), "甲");
}

TEST_F(ProdListTypes, AddingRebuildsTheTreeAndKeepsTheSelection)
{
    rig.Add(u"甲", 1);
    Open();
    Select(u"甲");
    // Cleared just before the action, so the 1 below comes from adding the category and not from
    // the setup.
    rig.Harness().Main().m_bProductsChanged = 0;
    std::string proposed;
    WithDialog([&] { dlg.OnAddType(); },
               [&](HWND up) {
                   // Read while the dialog exists and compared after it has closed; the selected
                   // category is proposed as the parent.
                   proposed = WindowText(GetDlgItem(up, CProductTypeAdd::IDC_PARENT));
                   TypeText(GetDlgItem(up, CProductTypeAdd::IDC_NAME), u"甲二");
                   SendMessageW(GetDlgItem(up, IDOK), BM_CLICK, 0, 0);
               });
    EXPECT_EQ(proposed, "甲");
    EXPECT_EQ(Shape(), "全部类别(甲(甲二),其他类别)");
    EXPECT_EQ(rig.Harness().Main().m_bProductsChanged.load(), 1);
    EXPECT_EQ(Utf8(dlg.m_strCategoryFilter), "甲");
    // The tree has been rebuilt, so the node is looked up again by name instead of being compared
    // with an earlier handle.
    EXPECT_EQ(dlg.m_treeType.GetSelectedItem(), Node(u"甲"));
}

TEST_F(ProdListTypes, ModifyingRenamesAndRefusesTheBuiltInNames)
{
    rig.Add(u"甲", 1);
    // An ordinary row made by the test, yet it is refused like the root, because this name is
    // reserved too.
    rig.Add(u"全部货品", 1);
    Open();
    for (const char16_t* name : {u"全部类别", u"全部货品"}) {
        Select(name);
        dlg.OnModifyType();
        EXPECT_EQ(dlg.ShownTip(), "系统自置货品类别，不允许被修改！") << Utf8(name);
        dlg.OnDeleteType();
        EXPECT_EQ(dlg.ShownTip(), "系统自置货品类别，不允许被删除！") << Utf8(name);
    }
    Select(u"甲");
    rig.Harness().Main().m_bProductsChanged = 0;
    WithDialog([&] { dlg.OnModifyType(); },
               [&](HWND up) {
                   HWND name = GetDlgItem(up, CProductTypeAdd::IDC_NAME);
                   // Emptied first, so that the typed text becomes the whole name.
                   SetWindowTextW(name, u"");
                   TypeText(name, u"甲改");
                   // Renames and moves in one step: 甲改 must end up under 其他类别, and the screen's
                   // filter and parent must follow.
                   SetWindowTextW(GetDlgItem(up, CProductTypeAdd::IDC_PARENT), u"其他类别");
                   SendMessageW(GetDlgItem(up, IDOK), BM_CLICK, 0, 0);
               });
    EXPECT_EQ(Shape(), "全部类别(全部货品,其他类别(甲改))");
    EXPECT_EQ(Utf8(dlg.m_strCategoryFilter), "甲改");
    EXPECT_EQ(Utf8(dlg.m_strParentType), "其他类别");
    EXPECT_EQ(rig.Harness().Main().m_bProductsChanged.load(), 1);
}

TEST_F(ProdListTypes, DeletingIsRefusedWithSubCategoriesThenWithProductsThenConfirmed)
{
    const int a = rig.Add(u"甲", 1);
    const int sub = rig.Add(u"甲下", a);
    Json::Value reply;
    // One product in use is put into the category directly. With the sub-category there as well,
    // two reasons to refuse exist, and the sub-category has to be reported first.
    ASSERT_TRUE(CMVGetJsonData().ExecSql(
        Sql(u"insert into products(name, pinyin, unit, ptype_id, is_stop, is_del) values('货一', 'hy', '个', %d, 0, %d)",
            a, 0),
        reply));
    Open();
    Select(u"甲");
    dlg.OnDeleteType();
    EXPECT_EQ(dlg.ShownTip(), "您需要删除的货品类别下存在子类别，请先删除子类别！");
    // Removes the first reason, so the next attempt gets as far as the products.
    rig.Sql(Sql(u"delete from ptypes where id=%d and pid=%d", sub, a));
    dlg.OnDeleteType();
    EXPECT_EQ(dlg.ShownTip(), "您需要删除的货品类别下存在货品，不允许被删除！");
    // Moves the product to another category, which leaves nothing to refuse and brings up the
    // question.
    rig.Sql(Sql(u"update products set ptype_id=%d where ptype_id=%d", 2, a));

    ClientHarness::AnswerBoxesWith(2); // 取消
    dlg.OnDeleteType();
    std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "您确认删除当前选中的货品类别吗？");
    EXPECT_EQ(boxes[0].buttonMode, 289);
    // Answering with cancel must leave the category in the store under the same id.
    EXPECT_EQ(rig.IdOf(u"甲"), a);

    rig.Harness().Main().m_bProductsChanged = 0;
    ClientHarness::AnswerBoxesWith(1); // 确定
    dlg.OnDeleteType();
    EXPECT_EQ(rig.IdOf(u"甲"), 0);
    EXPECT_EQ(Node(u"甲"), nullptr);
    EXPECT_EQ(rig.Harness().Main().m_bProductsChanged.load(), 1);
}

// A key to the open popup menu, as Qt delivers it.
void MenuKey(int qtKey)
{
    // #32768 is the system's window class for popup menus, so the open menu is found without a
    // handle from the screen.
    QWidget* menu = platform::ui::WidgetOfWindow(FindWindowW(u"#32768", nullptr));
    ASSERT_NE(menu, nullptr);
    // A widget with a focus proxy hands its keys on, so the event goes to the proxy directly.
    QWidget* target = menu->focusProxy() ? menu->focusProxy() : menu;
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, qtKey, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }
}

// The flag is separate from the list so that a menu that never opened differs from one whose items
// could not be read.
struct MenuSeen {
    std::vector<std::string> items;
    bool seen = false;
};

// Right-clicks at the cursor; the menu is read inside its loop, then closed or
// its first item chosen.
MenuSeen RightClick(TypesProbe& dlg, bool choose, const QString& shot = QString())
{
    MenuSeen out;
    // The handler stays in the menu's loop until the menu closes. This timer ends the menu after
    // 10 seconds, so that a failed read cannot block the test.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { EndMenu(); });
    guard.start(10000);
    QTimer reader;
    reader.setInterval(10);
    QObject::connect(&reader, &QTimer::timeout, [&] {
        HWND window = FindWindowW(u"#32768", nullptr);
        if (out.seen || window == nullptr || !IsWindowVisible(window))
            return;
        // Read once the items are laid out (the window has its full height).
        RECT rect{};
        GetWindowRect(window, &rect);
        if (rect.bottom - rect.top < 20)
            return;
        // Set before the picture and the keys, which may process events and bring the timer round
        // again.
        out.seen = true;
        auto menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            char16_t text[100] = {};
            MENUITEMINFOW info{};
            info.cbSize = sizeof info;
            // Items drawn by the skinner keep their text in a record attached as item data. The
            // menu's own string is the fallback for items without such a record.
            info.fMask = MIIM_DATA;
            GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
            const auto* record = reinterpret_cast<const MenuItemRecord*>(info.dwItemData);
            if (record != nullptr)
                out.items.push_back(platform::WideToUtf8(record->text));
            else if (GetMenuStringW(menu, static_cast<UINT>(i), text, 100, MF_BYPOSITION) > 0)
                out.items.push_back(platform::WideToUtf8(text));
        }
        if (!shot.isEmpty())
            SaveShot(window, QStringLiteral(OXA_SHOTS_DIR), shot);
        if (choose) {
            // An open menu has no item marked at first, so one step down marks the first and
            // Return then chooses it.
            MenuKey(Qt::Key_Down);
            MenuKey(Qt::Key_Return);
        } else {
            EndMenu();
        }
    });
    reader.start();
    NMHDR hdr{dlg.m_treeType.m_hWnd, CProdListDlg::IDC_TYPE_TREE, NM_RCLICK};
    // Starts at 1, so that the 0 checked below must have been written by the handler.
    LRESULT result = 1;
    dlg.OnRclickTypeTree(&hdr, &result);
    EXPECT_EQ(result, 0);
    reader.stop();
    guard.stop();
    Settle();
    return out;
}

TEST_F(ProdListTypes, TheRightClickMenuFollowsTheRightsAndRunsItsCommand)
{
    rig.Add(u"甲", 1);
    Open();
    CMVMainDlg& main = rig.Harness().Main();
    // The program gives the skinner its pictures at start.
    CSkinImageMgr* images = CSkinImageMgr::GetInstance();
    CPopupMenuSkinner::Instance()->SetBitmaps(images->GetItemHandle(u"\\skin2\\mainMenu\\menu_item_background.bmp"),
                                              images->GetItemHandle(u"\\skin2\\mainMenu\\menu_item_hot.bmp"),
                                              images->GetItemHandle(u"\\skin2\\mainMenu\\menu_sep.bmp"),
                                              images->GetItemHandle(u"\\skin2\\mainMenu\\menu_item_pup.bmp"));

    PointAt(Node(u"全部类别"));
    EXPECT_FALSE(RightClick(dlg, false).seen) << "no menu on the root";

    PointAt(Node(u"甲"));
    MenuSeen all = RightClick(dlg, false, QStringLiteral("pages/category-menu"));
    EXPECT_EQ(all.items, (std::vector<std::string>{"增加类别", "修改类别", "删除类别"}));
    EXPECT_EQ(dlg.m_treeType.GetSelectedItem(), Node(u"甲")) << "the clicked node is selected";
    EXPECT_EQ(Utf8(dlg.m_strCategoryFilter), "甲");

    // Both have to go: an admin is offered all three commands, and a right left in the list could
    // still bring up a menu.
    main.m_bIsAdmin = 0;
    main.m_arrRights.RemoveAll();
    PointAt(Node(u"甲"));
    EXPECT_FALSE(RightClick(dlg, false).seen) << "no menu without any of the three rights";

    // This one right must give the delete command alone, which is also the first item and so the
    // one RightClick chooses.
    main.m_arrRights.Add(u"1008");
    // Answers the question that the delete command asks before it removes the category.
    ClientHarness::AnswerBoxesWith(1);
    PointAt(Node(u"甲"));
    MenuSeen onlyDelete = RightClick(dlg, true);
    EXPECT_EQ(onlyDelete.items, (std::vector<std::string>{"删除类别"}));
    // The command may run only after the menu has closed, so the result is waited for and not read
    // at once.
    EXPECT_TRUE(WaitFor([&] { return Node(u"甲") == nullptr; })) << "the chosen command deleted the category";
    EXPECT_EQ(rig.IdOf(u"甲"), 0);
}

} // namespace
} // namespace oxa::test
