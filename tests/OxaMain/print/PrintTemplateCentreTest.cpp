// The print-template centre: the list file, the short and the full list, the
// pages and their buttons, the right, the designer it opens, the service entries
// and buttons, the layout and its picture.
#include "ClientHarness.h"
#include "GuiWait.h"
#include "ModalScript.h"
#include "WindowShots.h"

#include "print/PrintDlg.h"
#include "print/PrintParentDlg.h"
#include "shell/MVMainDlg.h"

#include <platform/CodePage.h>
#include <platform/Paths.h>
#include <platform/Profile.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

namespace fs = std::filesystem;

// Lets the tests compare with plain string literals and gives readable text when a check fails.
std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// One service of the list file; an empty optional element is left out when its text is "-".
struct Kind {
    std::string name;
    // Held as text and not as a flag, so that a test can write values such as " 1" or an empty
    // element.
    std::string inUse = "1";
    std::string file = "Any.ndf";
    std::string pic = "print_salebill.png";
};

// Builds one entry of the list. The texts go in unescaped, so a name or file with & or < in it
// would break the XML. Only the file element can be left out; an empty file or inUse still writes
// its element.
std::string ServiceXml(const Kind& kind, int id)
{
    std::string xml = "<service><ItemName>" + kind.name + "</ItemName><ItemID>" + std::to_string(id) +
                      "</ItemID><ItemPic>" + kind.pic + "</ItemPic><ItemIsHot>0</ItemIsHot><ItemInUse>" + kind.inUse +
                      "</ItemInUse>";
    if (kind.file != "-")
        xml += "<ItemFileName>" + kind.file + "</ItemFileName>";
    return xml + "</service>";
}

// Counts from 1, so the number in a name equals the ID that WriteList gives it, and Names(first,
// last) yields the same names for comparing.
std::vector<Kind> Numbered(int count, const std::string& inUse = "1")
{
    std::vector<Kind> kinds;
    for (int i = 1; i <= count; ++i)
        kinds.push_back({"种类" + std::to_string(i), inUse});
    return kinds;
}

// The page, with what it hands out of its room recorded instead.
class CentreProbe : public CPrintParentDlg {
  public:
    // The defaulted comparison lets a whole list of recorded pages be checked in one EXPECT_EQ,
    // order included.
    struct Page {
        std::string title;
        int mode;
        bool operator==(const Page&) const = default;
    };
    // A copy of the dialog's fields, so they can still be checked after the dialog has ended.
    struct Designer {
        std::string noteType, file, title;
        int entryCount, copies, startMode;
    };
    std::vector<Page> pages;
    std::vector<Designer> designers;
    std::vector<std::string> addresses;
    // Both switches are off at first, so a click only leaves a record and no real page or designer
    // opens unless a test asks for it.
    bool realDispatcher = false;
    bool realDesigner = false;

  protected:
    // Either passes the call on or records it, never both: with realDispatcher set, pages stays as
    // it was.
    void OpenServicePage(const CString& strTitle, int nMode) override
    {
        if (realDispatcher)
            CPrintParentDlg::OpenServicePage(strTitle, nMode);
        else
            pages.push_back({Utf8(strTitle), nMode});
    }
    // Unlike OpenServicePage this records in both cases. With realDesigner set the entry is added
    // only after the base call has returned, so it also shows that the designer has ended.
    void RunDesigner(CPrintDlg& dlg) override
    {
        if (realDesigner)
            CPrintParentDlg::RunDesigner(dlg);
        designers.push_back({Utf8(dlg.m_noteTypeName), Utf8(dlg.m_noteFileName), Utf8(dlg.m_title), dlg.m_entryCount,
                             dlg.m_copies, dlg.m_startMode});
    }
    // Always recorded and never passed on, so no test can open a browser.
    void OpenAddress(const CString& strUrl) override { addresses.push_back(Utf8(strUrl)); }
};

// Gives each test its own work path, a visible host window and a page that is not yet created. The
// usual order is WriteList, then Open, then SetPageSize if the test depends on how many icons fit.
class PrintTemplateCentre : public ::testing::Test {
  protected:
    PrintTemplateCentre() : m_rig(ClientHarness::Options{false, false, {}}) {}

    void SetUp() override
    {
        m_root = m_rig.NativeWorkPath();
        fs::create_directories(fs::path(m_root) / "SysCfg");
        // The skin pictures of the test programs, under the page's own work path.
        const fs::path skins = fs::path(platform::NativePath(CVantorWTS().GetWorkPath(0))) / "Skin2";
        fs::create_directory_symlink(fs::canonical(skins), fs::path(m_root) / "Skin2");
        // As admin the clicks get past the check of the right; the test about that right takes
        // this away again.
        m_rig.Main().m_bIsAdmin = 1;
        // The host has to be visible, because IsWindowVisible is false for a child of a hidden
        // window and the button checks rely on it.
        m_host = CreateWindowExW(0, u"#32770", u"", WS_POPUP | WS_VISIBLE, 0, 0, 900, 560, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_NE(m_host, nullptr);
        // Throws away boxes from the setup, so a test counts only its own.
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        // Tests that build their own pages never create m_page, so it may have no window here. If
        // it has one, it goes before the host that is its parent.
        if (m_page.GetSafeHwnd() != nullptr)
            m_page.DestroyWindow();
        DestroyWindow(m_host);
    }

    // IDs are given from 1 in list order, so the fourth kind has ID 4 whether or not the ones
    // before it are in use. The text in after goes behind the closing serviceList tag, which lets
    // a test add a second list.
    void WriteList(const std::vector<Kind>& kinds, const std::string& after = "")
    {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Any><serviceList>";
        int id = 1;
        for (const Kind& kind : kinds)
            xml += ServiceXml(kind, id++);
        xml += "</serviceList>" + after + "</Any>\n";
        WriteListText(xml);
    }
    // Replaces the whole file. The stream is a temporary that closes at the end of the statement,
    // so the text is on disk before the page reads it.
    void WriteListText(const std::string& text)
    {
        std::ofstream(fs::path(m_root) / "SysCfg" / "NoteTypeName.xml", std::ios::binary) << text;
    }

    // Creates the page as the dispatcher does, as a child filling the host.
    void Open(int width = 900, int height = 560)
    {
        // The page finds the list and its pictures through this path, so it is set before Create.
        m_page.m_strWorkPath = m_rig.WorkPath();
        ASSERT_TRUE(m_page.Create(CPrintParentDlg::IDD, CWnd::FromHandle(m_host)));
        m_page.MoveWindow(0, 0, width, height);
        m_page.ShowWindow(SW_SHOW);
        Settle();
    }

    // Pins the panel's page size (its cells that fit) and lets the page recount as after a resize.
    void SetPageSize(int columns, int rows)
    {
        m_page.m_panel.m_nColumns = columns;
        m_page.m_panel.m_nRows = rows;
        // Setting the two fields alone changes nothing on the page; this message makes it work out
        // the page count, buttons and icons again. It is sent, not posted, so the result can be
        // checked as soon as the call returns.
        m_page.SendMessage(WM_CORELIST_RESIZED, 0, 0);
    }

    // The index counts from 0 and the pages from 1, so ClickPage(1) shows page 2. It relies on the
    // ids of the page buttons following one another from IDC_FIRST_PAGE.
    void ClickPage(int index)
    {
        m_page.SendMessage(WM_COMMAND, MAKEWPARAM(CPrintParentDlg::IDC_FIRST_PAGE + index, BN_CLICKED), 0);
    }
    void ClickButton(int id)
    {
        m_page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
    }
    HWND Item(int id) { return ::GetDlgItem(m_page.m_hWnd, id); }

    // The icon of that name, clicked as the panel reports it.
    void ClickIcon(const std::string& name)
    {
        // The panel numbers its items from 1, so the loop includes the count itself. Only icons of
        // the page now shown can be found.
        for (int i = 1; i <= m_page.m_panel.GetItemCount(); ++i) {
            tagCORELISTITEM* item = m_page.m_panel.GetItem(i);
            if (Utf8(CString(item->szName)) == name) {
                // The panel's own pointer is passed on, because the page ignores a click on an
                // item that the panel does not hold.
                m_page.SendMessage(WM_CORELIST_CLICK, reinterpret_cast<WPARAM>(item), 0);
                return;
            }
        }
        ADD_FAILURE() << "no icon " << name;
    }

    std::vector<std::string> Icons()
    {
        std::vector<std::string> names;
        for (int i = 1; i <= m_page.m_panel.GetItemCount(); ++i)
            names.push_back(Utf8(CString(m_page.m_panel.GetItem(i)->szName)));
        return names;
    }
    // Both ends are included, so Names(11, 15) gives five names.
    std::vector<std::string> Names(int first, int last)
    {
        std::vector<std::string> names;
        for (int i = first; i <= last; ++i)
            names.push_back("种类" + std::to_string(i));
        return names;
    }

    // Shown buttons by index, and which of them is checked (-1 for none).
    std::vector<int> ShownButtons()
    {
        std::vector<int> shown;
        for (int i = 0; i < 10; ++i)
            if (IsWindowVisible(Item(CPrintParentDlg::IDC_FIRST_PAGE + i)))
                shown.push_back(i);
        return shown;
    }
    // Gives -2 when more than one button is checked. The second hit turns the index into -2, and
    // further hits keep it there, so a doubled check can never pass for a valid index.
    int CheckedButton()
    {
        int checked = -1;
        for (INT_PTR i = 0; i < m_page.m_arrPageButtons.GetSize(); ++i)
            if (static_cast<CGrapRadioBox*>(m_page.m_arrPageButtons[i])->GetCheck())
                checked = checked == -1 ? static_cast<int>(i) : -2;
        return checked;
    }

    // Declared before the page, so it is built first and destroyed last, and the page never
    // outlives the harness it works with.
    ClientHarness m_rig;
    std::string m_root;
    HWND m_host = nullptr;
    CentreProbe m_page;
};

TEST_F(PrintTemplateCentre, NoListOrNoServicesGiveNoPagesAndNoIcons)
{
    struct Case {
        const char* name;
        const char* file; // nullptr: no file at all
    };
    // The case without a file has to be first, since nothing deletes the file that the later cases
    // write. In "no_service_list" the entry sits directly under the root and so does not count.
    for (const Case& c : {Case{"missing", nullptr}, Case{"no_services", "<Any><serviceList/></Any>"},
                          Case{"no_service_list", "<Any><service><ItemName>销售单</ItemName></service></Any>"},
                          Case{"not_xml", "Offline"}}) {
        SCOPED_TRACE(c.name);
        if (c.file != nullptr)
            WriteListText(c.file);
        // A new page for each case, so that nothing shown can be left over from the case before.
        CentreProbe page;
        page.m_strWorkPath = m_rig.WorkPath();
        ASSERT_TRUE(page.Create(CPrintParentDlg::IDD, CWnd::FromHandle(m_host)));
        page.MoveWindow(0, 0, 900, 560);
        Settle();
        EXPECT_EQ(page.m_nPageCount, 0);
        EXPECT_EQ(page.m_panel.GetItemCount(), 0);
        for (int i = 0; i < 10; ++i)
            EXPECT_FALSE(IsWindowVisible(::GetDlgItem(page.m_hWnd, CPrintParentDlg::IDC_FIRST_PAGE + i))) << i;
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "no message for a missing list";
        page.DestroyWindow();
    }
}

TEST_F(PrintTemplateCentre, ReadsTheFirstServiceListInOrderWithTheKindsInUse)
{
    // The third kind's flag has a blank before the 1 and the last one's is empty; neither counts
    // as in use. The second list must be ignored, so five entries are expected and not six.
    WriteList({{"销售单", "1"}, {"进货单", "0"}, {"盘点单", " 1"}, {"应收欠款", "1", "-"}, {"库存报表", ""}},
              "<serviceList>" + ServiceXml({"另一份"}, 9) + "</serviceList>");
    Open();
    ASSERT_EQ(m_page.m_arrAll.GetSize(), 5);
    // An entry joins name, ID, picture and hot flag with bars, in the order of the XML elements.
    // The kinds not in use are kept here too, as the full list needs them.
    EXPECT_EQ(Utf8(m_page.m_arrAll[0]), "销售单|1|print_salebill.png|0");
    EXPECT_EQ(Utf8(m_page.m_arrAll[4]), "库存报表|5|print_salebill.png|0");
    std::vector<std::string> inUse;
    for (const CString& entry : m_page.m_arrInUse)
        inUse.push_back(Utf8(entry));
    // The last kind in use keeps ID 4 although it is second here, so IDs come from the file and
    // not from the place in the short list.
    EXPECT_EQ(inUse, (std::vector<std::string>{"销售单|1|print_salebill.png|0", "应收欠款|4|print_salebill.png|0"}))
        << "only an exact \"1\" is in use";

    EXPECT_EQ(Icons(), (std::vector<std::string>{"销售单", "应收欠款"})) << "the short list first";
    tagCORELISTITEM* first = m_page.m_panel.GetItem(1);
    EXPECT_EQ(Utf8(CString(first->szCode)), "1");
    EXPECT_EQ(Utf8(CString(first->szIconPath)), Utf8(m_rig.WorkPath() + u"\\skin2\\FunIcon\\print_salebill.png"));

    ClickButton(CPrintParentDlg::IDC_LIST_SWITCH);
    EXPECT_EQ(m_page.m_nListMode, 1);
    EXPECT_EQ(Icons(), (std::vector<std::string>{"销售单", "进货单", "盘点单", "应收欠款", "库存报表"}));
    ClickButton(CPrintParentDlg::IDC_LIST_SWITCH);
    EXPECT_EQ(Icons(), (std::vector<std::string>{"销售单", "应收欠款"}));
}

TEST_F(PrintTemplateCentre, FifteenKindsOnTwoPages)
{
    WriteList(Numbered(15));
    Open();
    SetPageSize(5, 2);
    // The page size is columns times rows, 5 × 2 = 10, and the page count is rounded up: 15 kinds
    // need 2 pages, the second one holding 5.
    EXPECT_EQ(m_page.m_nPageSize, 10);
    EXPECT_EQ(m_page.m_nPageCount, 2);
    EXPECT_EQ(ShownButtons(), (std::vector<int>{0, 1}));
    EXPECT_EQ(CheckedButton(), 0);
    EXPECT_EQ(Icons(), Names(1, 10));

    // The row of buttons is centred under the grid: 2 × 50 − 30 = 70 wide.
    CRect client;
    m_page.GetClientRect(&client);
    const RECT first = RectInParent(Item(CPrintParentDlg::IDC_FIRST_PAGE));
    const RECT second = RectInParent(Item(CPrintParentDlg::IDC_FIRST_PAGE + 1));
    EXPECT_EQ(first.left, client.Width() / 2 - 35);
    EXPECT_EQ(first.right - first.left, 20);
    // The buttons are 28 high and start 30 above the lower edge, which is just where the panel
    // ends.
    EXPECT_EQ(first.top, client.Height() - 30);
    EXPECT_EQ(first.bottom, client.Height() - 2);
    EXPECT_EQ(second.left, first.left + 30);

    ClickPage(1);
    EXPECT_EQ(m_page.m_nPageNo, 2);
    EXPECT_EQ(CheckedButton(), 1);
    EXPECT_EQ(Icons(), Names(11, 15));

    // A resize that keeps the page size keeps the page.
    SetPageSize(5, 2);
    EXPECT_EQ(CheckedButton(), 1);
    EXPECT_EQ(Icons(), Names(11, 15));

    // The button of the page shown does nothing: the grid is not filled again.
    m_page.m_panel.RemoveAllItem();
    ClickPage(1);
    EXPECT_EQ(m_page.m_panel.GetItemCount(), 0);
    ClickPage(0);
    EXPECT_EQ(Icons(), Names(1, 10));
    EXPECT_EQ(CheckedButton(), 0);

    // The list switch starts again at page 1.
    ClickPage(1);
    // All fifteen kinds are in use, so both lists have the same content and only the return to
    // page 1 can change what is shown.
    ClickButton(CPrintParentDlg::IDC_LIST_SWITCH);
    EXPECT_EQ(m_page.m_nPageNo, 1);
    EXPECT_EQ(CheckedButton(), 0);
    EXPECT_EQ(Icons(), Names(1, 10));
}

// Page 2 of fifteen kinds at ten a page, then the panel changes size.
TEST_F(PrintTemplateCentre, ANewPageSizeShowsTheEntriesOfTheCheckedPage)
{
    struct Case {
        const char* name;
        int columns, rows;
        int page, checked;
        int first, last; // the kinds shown
    };
    // The page number is kept as long as that page still exists, and its start follows from the
    // new size. At 4 × 1 page 2 starts at index (2 − 1) × 4 = 4, so kinds 5 to 8 show. At 5 × 4
    // all fifteen fit on one page, so page 1 is shown.
    for (const Case& c : {Case{"same_size", 5, 2, 2, 1, 11, 15},
                          // At exactly page × size the first index goes back to the page's start.
                          Case{"half_size", 5, 1, 2, 1, 6, 10}, Case{"a_third", 4, 1, 2, 1, 5, 8},
                          Case{"all_fit", 5, 4, 1, 0, 1, 15}}) {
        SCOPED_TRACE(c.name);
        WriteList(Numbered(15));
        // Built anew so that every case starts from the same state: ten icons a page, with page 2
        // checked.
        CentreProbe page;
        page.m_strWorkPath = m_rig.WorkPath();
        ASSERT_TRUE(page.Create(CPrintParentDlg::IDD, CWnd::FromHandle(m_host)));
        page.MoveWindow(0, 0, 900, 560);
        Settle();
        page.m_panel.m_nColumns = 5;
        page.m_panel.m_nRows = 2;
        page.SendMessage(WM_CORELIST_RESIZED, 0, 0);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(CPrintParentDlg::IDC_FIRST_PAGE + 1, BN_CLICKED), 0);
        // The index counts from 0, so 10 stands for the eleventh kind. The case makes sense only
        // from this start, hence the assert.
        ASSERT_EQ(page.m_nFirstIndex, 10);

        page.m_panel.m_nColumns = c.columns;
        page.m_panel.m_nRows = c.rows;
        page.SendMessage(WM_CORELIST_RESIZED, 0, 0);
        EXPECT_EQ(page.m_nPageNo, c.page);
        std::vector<std::string> shown;
        for (int i = 1; i <= page.m_panel.GetItemCount(); ++i)
            shown.push_back(Utf8(CString(page.m_panel.GetItem(i)->szName)));
        EXPECT_EQ(shown, Names(c.first, c.last));
        EXPECT_TRUE(static_cast<CGrapRadioBox*>(page.m_arrPageButtons[c.checked])->GetCheck());
        page.DestroyWindow();
    }
}

TEST_F(PrintTemplateCentre, TenButtonsAtMostAndEachNameOncePerPage)
{
    std::vector<Kind> kinds = Numbered(120);
    kinds[1].name = kinds[0].name; // the panel keeps the first of two equal names
    WriteList(kinds);
    Open();
    SetPageSize(5, 2);
    // 120 kinds at ten a page make 12 pages, but there are only ten buttons, so the last two pages
    // have none.
    EXPECT_EQ(m_page.m_nPageCount, 12);
    EXPECT_EQ(m_page.m_arrPageButtons.GetSize(), 10);
    EXPECT_EQ(ShownButtons().size(), 10u);
    // The first page takes ten entries and loses one to the equal name. The gap is not filled from
    // the next page, so nine icons remain.
    EXPECT_EQ(Icons().size(), 9u);
    EXPECT_EQ(Icons()[1], "种类3");
    ClickPage(9);
    // Pages are cut by place in the list and not by icons shown, so the name dropped on page 1
    // does not shift page 10.
    EXPECT_EQ(Icons(), Names(91, 100));
    EXPECT_EQ(CheckedButton(), 9);

    // Entries that do not split into three pieces are not shown, empty ones skipped.
    m_page.m_arrInUse.RemoveAll();
    for (const char16_t* entry : {u"缺图标|7", u"", u"完整|8|print_salebill.png|0"})
        m_page.m_arrInUse.Add(entry);
    m_page.SendMessage(WM_CORELIST_RESIZED, 0, 0);
    EXPECT_EQ(Icons(), (std::vector<std::string>{"完整"}));
}

TEST_F(PrintTemplateCentre, WithoutTheRightEveryIconIsRefused)
{
    WriteList({{"销售单"}, {"打印模板定制", "1", "-"}, {"岚舟打印耗材", "1", "-"}});
    Open();
    // Taken away only after the page is open: the right is checked at the click, not when the page
    // is created. Another right, 0300, is held, so merely having some right is not enough.
    m_rig.Main().m_bIsAdmin = 0;
    m_rig.Main().m_arrRights.Add(u"0300");
    for (const std::string name : {"销售单", "打印模板定制", "岚舟打印耗材"}) {
        SCOPED_TRACE(name);
        ClickIcon(name);
        // Taking the boxes also empties the list, so each round sees just the one it caused. The
        // two service entries are refused in the same way as a template.
        const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(Utf8(boxes[0].caption), "青禾门市版");
        EXPECT_EQ(Utf8(boxes[0].text), "您没有打印模板设置权限！");
        EXPECT_EQ(boxes[0].iconKind, 96);
        EXPECT_EQ(boxes[0].buttonMode, 0);
    }
    EXPECT_TRUE(m_page.designers.empty());
    EXPECT_TRUE(m_page.pages.empty());

    // The user is still no admin, and the page has stayed open, so a right that is added later
    // counts from the next click.
    m_rig.Main().m_arrRights.Add(u"1700");
    ClickIcon("销售单");
    EXPECT_EQ(m_page.designers.size(), 1u) << "the right alone opens it";
}

TEST_F(PrintTemplateCentre, AnIconOpensTheDesignerOnItsTemplate)
{
    // The first kind is listed with Other.ndf but is expected to open SaleBill.ndf, so for this
    // kind the file in the list is not what decides. The other three open the file they are listed
    // with.
    WriteList({{"销售单", "1", "Other.ndf"},
               {"进货单", "1", "PurBill.ndf"},
               {"应收欠款", "1", "Recv.ndf"},
               {"应付欠款", "1", "Pay.ndf"},
               {"无模板", "1", "-"},
               {"空模板", "1", ""},
               {"外面", "1", "..\\..\\UserCfg\\x.ndf"}});
    Open();
    struct Case {
        std::string name, noteType, file, title;
    };
    // The title is usually the kind's name plus a fixed ending, but the two kinds about debts have
    // wordings of their own, so it cannot be derived from the name alone.
    for (const Case& c : {Case{"销售单", "销售单", "SaleBill.ndf", "销售单打印模板编辑"},
                          Case{"进货单", "进货单", "PurBill.ndf", "进货单打印模板编辑"},
                          Case{"应收欠款", "应收欠款", "Recv.ndf", "客户与欠款打印模板编辑"},
                          Case{"应付欠款", "应付欠款", "Pay.ndf", "供应商与欠款打印模板编辑"}}) {
        SCOPED_TRACE(c.name);
        m_page.designers.clear();
        ClickIcon(c.name);
        ASSERT_EQ(m_page.designers.size(), 1u);
        const CentreProbe::Designer& d = m_page.designers[0];
        EXPECT_EQ(d.noteType, c.noteType);
        EXPECT_EQ(d.file, c.file);
        EXPECT_EQ(d.title, c.title);
        EXPECT_EQ(d.entryCount, 1);
        EXPECT_EQ(d.copies, 1);
        EXPECT_EQ(d.startMode, 1);
    }
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());

    // No file, an empty one, or one that leaves the template folders: no template.
    m_page.designers.clear();
    for (const std::string name : {"无模板", "空模板", "外面"}) {
        SCOPED_TRACE(name);
        ClickIcon(name);
        const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(Utf8(boxes[0].caption), "青禾门市版");
        EXPECT_EQ(Utf8(boxes[0].text), "打印模板不存在！");
    }
    EXPECT_TRUE(m_page.designers.empty());

    // A kind the file no longer lists, an empty name and a click on an item the panel no longer holds.
    WriteList({{"进货单", "1", "PurBill.ndf"}});
    ClickIcon("销售单");
    EXPECT_EQ(ClientHarness::TakeBoxes().size(), 1u);
    // An empty name and the two clicks below end without a designer and without a box. The
    // messages still return 1, and the pointer that is not the panel's own must not be used as an
    // item.
    m_page.OpenTemplateDesigner(u"");
    tagCORELISTITEM gone{};
    EXPECT_EQ(m_page.SendMessage(WM_CORELIST_CLICK, reinterpret_cast<WPARAM>(&gone), 0), 1);
    EXPECT_EQ(m_page.SendMessage(WM_CORELIST_CLICK, 0, 0), 1);
    EXPECT_TRUE(m_page.designers.empty());
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// A mouse click on a tile: the panel posts its click to the page.
TEST_F(PrintTemplateCentre, AClickOnATileReachesThePage)
{
    WriteList({{"销售单", "1", "SaleBill.ndf"}, {"进货单", "1", "PurBill.ndf"}});
    Open();
    ASSERT_TRUE(WaitFor([&] { return m_page.m_panel.GetItemCount() == 2; }));
    // An item gets its rectangle when the panel paints, so the painting has to be done before the
    // rectangle is read; the assert below would fail on an empty one.
    Settle();
    const RECT cell = m_page.m_panel.GetItem(2)->rcItem;
    ASSERT_GT(cell.right, cell.left) << "painted";
    QWidget* widget = platform::ui::WidgetOfWindow(m_page.m_panel.m_hWnd);
    ASSERT_NE(widget, nullptr);
    const QPoint at((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    // Move, press and release, as a real mouse would send them. Qt's set of held buttons includes
    // the left button during the press but no longer at its release, so the two events differ
    // there.
    for (auto [type, button, held] :
         {std::tuple{QEvent::MouseMove, Qt::NoButton, Qt::MouseButtons(Qt::NoButton)},
          std::tuple{QEvent::MouseButtonPress, Qt::LeftButton, Qt::MouseButtons(Qt::LeftButton)},
          std::tuple{QEvent::MouseButtonRelease, Qt::LeftButton, Qt::MouseButtons(Qt::NoButton)}}) {
        QMouseEvent e(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &e);
    }
    // The page gets the click through the message queue, so the result is waited for and not
    // checked at once.
    ASSERT_TRUE(WaitFor([&] { return !m_page.designers.empty(); }));
    EXPECT_EQ(m_page.designers[0].noteType, "进货单");
    EXPECT_EQ(m_page.designers[0].file, "PurBill.ndf");
}

// The real designer runs modally with the kind's title and ends with its close button.
TEST_F(PrintTemplateCentre, TheDesignerRunsModallyUntilClosed)
{
    WriteList({{"进货单", "1", "PurBill.ndf"}});
    Open();
    m_page.realDesigner = true;
    // Declared before the script, because its steps share this handle: one finds the window, and
    // the others use it.
    HWND designer = nullptr;
    // This gives the script a way to end the designer. ClickIcon does not return while the
    // designer is open, so a step that fails must not leave it standing.
    ModalScript script([&] {
        if (designer != nullptr)
            ::EndDialog(designer, IDCANCEL);
    });
    script
        .WaitFor("the designer",
                 [&] {
                     designer = FindWindowW(nullptr, u"进货单打印模板编辑");
                     return designer != nullptr && IsWindowVisible(designer);
                 })
        .Do([&] { PostMessageW(designer, WM_COMMAND, MAKEWPARAM(CPrintDlg::IDC_CLOSE, BN_CLICKED), 0); });
    // Has to start before the click, since ClickIcon blocks until the designer has closed and no
    // line after it could close it.
    script.Start();
    ClickIcon("进货单");
    EXPECT_TRUE(script.Finished()) << script.Failure();
    EXPECT_EQ(m_page.designers.size(), 1u);
    EXPECT_FALSE(::IsWindow(designer)) << "nothing of the designer stays";
}

TEST_F(PrintTemplateCentre, ServiceEntriesAndButtonsGoToTheDispatcher)
{
    WriteList({{"打印模板定制", "1", "-"}, {"岚舟打印耗材", "1", "-"}});
    Open();
    ClickIcon("打印模板定制");
    ClickIcon("岚舟打印耗材");
    ClickButton(CPrintParentDlg::IDC_ORDER);
    ClickButton(CPrintParentDlg::IDC_HISTORY);
    using P = CentreProbe::Page;
    // The two icons and the order button open their page with mode 1, and the history button opens
    // the same page as the order button with mode 4. The icons have no template file, yet they do
    // not count as a missing template.
    EXPECT_EQ(m_page.pages,
              (std::vector<P>{{"打印模板定制", 1}, {"岚舟打印耗材", 1}, {"打印模板定制", 1}, {"打印模板定制", 4}}));
    EXPECT_TRUE(m_page.designers.empty());

    // Through the main window's dispatcher, which has the design service's page: no box
    // says it is missing (the app centre's tests open the page in a main window's tab).
    m_page.realDispatcher = true;
    ClientHarness::TakeBoxes();
    ClickButton(CPrintParentDlg::IDC_ORDER);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(PrintTemplateCentre, TheCasesLinkOpensTheForumThreadOnlyWithAnAddressSet)
{
    WriteList({});
    Open();
    const CString settings = m_rig.WorkPath() + u"\\SysCfg\\SysSetting.ini";
    ClickButton(CPrintParentDlg::IDC_CASES);
    EXPECT_TRUE(m_page.addresses.empty()) << "no address: nothing opens";

    // The address is written with blanks around it and must come out without them, with the
    // thread's path added. The page is already open, so the setting is read at the click.
    WritePrivateProfileString(u"OnlineServices", u"ForumAddress", u" https://forum.test ", settings);
    ClickButton(CPrintParentDlg::IDC_CASES);
    EXPECT_EQ(m_page.addresses,
              (std::vector<std::string>{"https://forum.test/forum.php?mod=viewthread&tid=416222&extra=&page=1"}));
    EXPECT_TRUE(m_page.pages.empty());
}

TEST_F(PrintTemplateCentre, EnterAndEscapeDoNotCloseThePage)
{
    WriteList({{"销售单"}});
    Open();
    for (WPARAM key : {WPARAM(VK_RETURN), WPARAM(VK_ESCAPE)}) {
        // Each key is tried in two ways: handed straight to PreTranslateMessage, which must report
        // it as handled, and posted to a button, so that it also takes the normal way through the
        // message loop.
        MSG msg{Item(CPrintParentDlg::IDC_ORDER), WM_KEYDOWN, key, 0};
        EXPECT_TRUE(m_page.PreTranslateMessage(&msg)) << key;
        PostMessageW(Item(CPrintParentDlg::IDC_ORDER), WM_KEYDOWN, key, 0x00010001);
    }
    Settle();
    EXPECT_TRUE(::IsWindow(m_page.m_hWnd));
    EXPECT_TRUE(IsWindowVisible(m_page.m_hWnd));
}

TEST_F(PrintTemplateCentre, LayoutAndPicture)
{
    WriteList({{"销售单", "1", "SaleBill.ndf", "print_salebill.png"},
               {"进货单", "1", "PurBill.ndf", "print_purbill.png"},
               {"打印模板定制", "1", "-", "print_custom.png"}});
    Open(900, 560);
    CRect client;
    m_page.GetClientRect(&client);
    // The places are worked out from the client area as it really is, because most controls are
    // tied to the right or lower edge. With a width of 900 the panel would run from 1 to 649.
    const int w = client.Width();
    const int h = client.Height();
    struct Place {
        int id;
        RECT rect;
    };
    for (const Place& p : {Place{CPrintParentDlg::IDC_LIST_SWITCH, {w - 350, 10, w - 274, 35}},
                           Place{CPrintParentDlg::IDC_PANEL, {1, 40, w - 251, h - 30}},
                           Place{CPrintParentDlg::IDC_ORDER, {w - 221, 260, w - 18, 335}},
                           Place{CPrintParentDlg::IDC_CASES, {w - 221, 345, w - 18, 370}},
                           Place{CPrintParentDlg::IDC_HISTORY, {w - 241, h - 50, w - 161, h - 25}}}) {
        SCOPED_TRACE(p.id);
        const RECT r = RectInParent(Item(p.id));
        EXPECT_EQ(r.left, p.rect.left);
        EXPECT_EQ(r.top, p.rect.top);
        EXPECT_EQ(r.right, p.rect.right);
        EXPECT_EQ(r.bottom, p.rect.bottom);
    }
    EXPECT_EQ(WindowText(Item(CPrintParentDlg::IDC_CASES)), "我想看看设计好的案例");
    EXPECT_EQ(WindowText(Item(CPrintParentDlg::IDC_HISTORY)), "历史订单模版");
    EXPECT_EQ(WindowText(Item(CPrintParentDlg::IDC_ORDER)), "");
    EXPECT_EQ(Icons(), (std::vector<std::string>{"销售单", "进货单", "打印模板定制"}));

    const QImage shot = GrabWindow(m_page.m_hWnd);
    ASSERT_FALSE(shot.isNull());
    // The mask drops the alpha byte of the pixel, so only the colour is compared.
    EXPECT_EQ(shot.pixel(w - 5, h - 10) & 0xFFFFFF, 0xF7FBFEu) << "the service column";
    // The panel's right edge is w − 251, and a rectangle does not include its right edge, so this
    // is the first pixel beside the panel.
    EXPECT_EQ(shot.pixel(w - 251, 200) & 0xFFFFFF, 0xC5C5C5u) << "the column's edge";
    // Row 38 lies just above the panel, which starts at 40. Anything but plain white will do, as
    // the strip comes from a picture.
    EXPECT_NE(shot.pixel(w / 3, 38) & 0xFFFFFF, 0xFFFFFFu) << "the title strip";
    EXPECT_TRUE(SaveShot(m_page.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("print-template-centre")));
}

} // namespace
} // namespace oxa::test
