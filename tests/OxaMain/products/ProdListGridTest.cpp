// The product grid's pages: counting, the paging buttons at both ends, the page
// box, a new category starting at its first page, the rows kept for a short
// page, the zero-stock switch and its setting, categories that are their own
// parent, and the picture queue with its worker.
#include "ProdListGridRig.h"

#include <platform/Profile.h>

#include <QDir>
#include <QImage>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace oxa::test {
namespace {

using D = CProdListDlg;

class ProdListGrid : public ProdListGridRig {};

TEST_F(ProdListGrid, TwentyFiveHundredProductsMakeThreePagesAndTheButtonsStopAtTheEnds)
{
    AddProducts(2500, "货品", "C", "HP");
    m_dlg->OnFind();
    EXPECT_EQ(Text(D::IDC_PAGE_TEXT), CString(u"总2500条，共3页"));
    EXPECT_EQ(m_dlg->m_nPageCount, 3);
    EXPECT_EQ(SSGetMaxRows(Grid()), 1000);
    EXPECT_EQ(Cell(D::COL_ROW, 1), CString(u"1"));
    EXPECT_EQ(Cell(D::COL_NAME, 1), CString(u"货品0001"));
    EXPECT_EQ(Cell(D::COL_ROW, 1000), CString(u"1000"));
    EXPECT_EQ(Cell(D::COL_CODE, 1000), CString(u"C1000"));

    m_dlg->OnFirstPage(); // already there: nothing
    EXPECT_EQ(m_dlg->m_nCurPage, 1);
    m_dlg->OnPrevPage();
    EXPECT_EQ(m_dlg->m_nCurPage, 1);

    m_dlg->OnNextPage();
    EXPECT_EQ(m_dlg->m_nCurPage, 2);
    EXPECT_EQ(Text(D::IDC_PAGE_NUMBER), CString(u"2"));
    EXPECT_EQ(Cell(D::COL_ROW, 1), CString(u"1001"));
    EXPECT_EQ(Cell(D::COL_NAME, 1), CString(u"货品1001"));

    m_dlg->OnLastPage();
    EXPECT_EQ(m_dlg->m_nCurPage, 3);
    EXPECT_EQ(Text(D::IDC_PAGE_NUMBER), CString(u"3"));
    EXPECT_EQ(Cell(D::COL_ROW, 1), CString(u"2001"));
    EXPECT_EQ(Cell(D::COL_ROW, 500), CString(u"2500"));
    EXPECT_EQ(SSGetMaxRows(Grid()), 500);
    EXPECT_TRUE(Cell(D::COL_NAME, 501).IsEmpty());

    // Past the last page nothing loads: a changed cell stays as it is.
    SSSetData(Grid(), D::COL_NAME, 1, u"marker");
    m_dlg->OnNextPage();
    m_dlg->OnLastPage();
    EXPECT_EQ(m_dlg->m_nCurPage, 3);
    EXPECT_EQ(Cell(D::COL_NAME, 1), CString(u"marker"));

    m_dlg->OnPrevPage();
    EXPECT_EQ(Cell(D::COL_ROW, 1), CString(u"1001"));
    m_dlg->OnFirstPage();
    EXPECT_EQ(m_dlg->m_nCurPage, 1);
    EXPECT_EQ(Text(D::IDC_PAGE_NUMBER), CString(u"1"));
    EXPECT_EQ(Cell(D::COL_NAME, 1), CString(u"货品0001"));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(ProdListGrid, NothingFoundCountsZeroPagesAndTheForwardButtonsDoNothing)
{
    SetText(D::IDC_SEARCH, u"没有这种货品");
    m_dlg->OnFind();
    EXPECT_EQ(Text(D::IDC_PAGE_TEXT), CString(u"总0条，共0页"));
    EXPECT_EQ(m_dlg->m_nPageCount, 0);
    m_dlg->OnNextPage();
    m_dlg->OnLastPage();
    EXPECT_EQ(m_dlg->m_nCurPage, 1);
    EXPECT_TRUE(Names().empty());
}

TEST_F(ProdListGrid, ThePageBoxLoadsTheTypedPageAndZeroOrNoNumberLoadsNothing)
{
    AddProducts(2500, "货品", "C", "HP");
    m_dlg->OnFind();

    struct Case {
        const char16_t* typed;
        int page;
        bool loads;
        const char16_t* firstRow; // column 1 of row 1 after the key
    };
    const Case cases[] = {
        {u"2", 2, true, u"1001"}, {u"0", 2, false, u"1001"}, {u"abc", 2, false, u"1001"},
        {u"3", 3, true, u"2001"}, {u"9", 9, true, u""},      {u"1", 1, true, u"1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.typed));
        SetText(D::IDC_PAGE_NUMBER, c.typed);
        m_dlg->OnPageNumberEnter();
        EXPECT_EQ(m_dlg->m_nCurPage, c.page);
        EXPECT_EQ(Cell(D::COL_ROW, 1), CString(c.firstRow));
        // An empty page past the end keeps the count of the search.
        EXPECT_EQ(Text(D::IDC_PAGE_TEXT), CString(u"总2500条，共3页"));
    }
}

TEST_F(ProdListGrid, AnotherCategoryStartsAtItsFirstPage)
{
    AddProducts(1500, "货品", "C", "HP");
    const int drinks = AddCategory("饮料");
    AddProducts(5, "饮料", "Y", "YL", 5, drinks);
    m_dlg->OnFind();
    m_dlg->OnNextPage();
    ASSERT_EQ(m_dlg->m_nCurPage, 2);

    m_dlg->m_strCategoryFilter = u"饮料";
    m_dlg->LoadProductPage(m_dlg->m_strCategoryFilter);
    EXPECT_EQ(m_dlg->m_nCurPage, 1);
    EXPECT_EQ(Text(D::IDC_PAGE_NUMBER), CString(u"1"));
    EXPECT_EQ(Names().size(), 5u);
    EXPECT_EQ(Cell(D::COL_CATEGORY, 1), CString(u"饮料"));
    EXPECT_EQ(Text(D::IDC_PAGE_TEXT), CString(u"总5条，共1页"));

    // The same category again keeps its page (a save or an action reloads in place).
    m_dlg->m_strCategoryFilter.Empty();
    m_dlg->LoadProductPage(u"全部类别");
    m_dlg->OnNextPage();
    m_dlg->LoadProductPage(u"全部类别");
    EXPECT_EQ(m_dlg->m_nCurPage, 2);
    EXPECT_EQ(Cell(D::COL_ROW, 1), CString(u"1001"));
}

TEST_F(ProdListGrid, AShortPageKeepsTheRowsThatFitAndALongOneGrows)
{
    const int nFit = m_dlg->m_nRowsPerPage; // what the layout found room for
    ASSERT_GT(nFit, 6);
    ASSERT_LT(nFit, 25);
    AddProducts(5, "短", "S", "D");
    m_dlg->OnFind();
    EXPECT_EQ(SSGetMaxRows(Grid()), nFit);
    EXPECT_EQ(m_dlg->m_nLoadedRows, 6);
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(m_dlg->GetSafeHwnd(), D::IDC_BAR)));
    // Rows after the products are plain again: no buttons or check boxes without a product.
    SS_CELLTYPE type;
    ASSERT_TRUE(SSGetCellType(Grid(), D::COL_DELETE, 5, &type));
    EXPECT_EQ(type.kind, SSCellKind::Button);
    ASSERT_TRUE(SSGetCellType(Grid(), D::COL_DELETE, 6, &type));
    EXPECT_NE(type.kind, SSCellKind::Button);

    AddProducts(20, "长", "L", "E");
    m_dlg->OnFind();
    EXPECT_EQ(SSGetMaxRows(Grid()), 25);
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(m_dlg->GetSafeHwnd(), D::IDC_BAR)));

    // A page with no products clears the grid and keeps its rows.
    SetText(D::IDC_SEARCH, u"无此货品");
    m_dlg->OnFind();
    EXPECT_EQ(SSGetMaxRows(Grid()), 25);
    EXPECT_TRUE(Names().empty());
    ASSERT_TRUE(SSGetCellType(Grid(), D::COL_DELETE, 1, &type));
    EXPECT_NE(type.kind, SSCellKind::Button);
}

TEST_F(ProdListGrid, StoppedProductsShowEnableAndTheCellsAreFormatted)
{
    const int id = AddProduct("苏打饼干 400g", "B01", "SDBG", 12.5);
    Json::Value stop;
    stop["cmd"] = "product.p";
    stop["id"] = id;
    stop["is_stop"] = 1;
    ASSERT_EQ(h.Raw(stop)["rst"].asInt(), 1);
    m_dlg->OnFind();
    ASSERT_EQ(Names(), (std::vector<std::string>{"苏打饼干 400g"}));
    SS_CELLTYPE type;
    ASSERT_TRUE(SSGetCellType(Grid(), D::COL_STOP, 1, &type));
    EXPECT_EQ(type.kind, SSCellKind::Button);
    ASSERT_NE(type.caption, nullptr);
    EXPECT_EQ(CString(type.caption), CString(u"启用"));
    EXPECT_EQ(type.text, RGB(255, 0, 0));
    EXPECT_EQ(Cell(D::COL_STOCK, 1), CString(u"12.50"));
    EXPECT_EQ(Cell(D::COL_SALE_PRICE, 1), CString(u"3.50"));
    EXPECT_EQ(Cell(D::COL_UNIT, 1), CString(u"个"));
    EXPECT_EQ(_wtoi(Cell(D::COL_ID, 1).GetString()), id);
    EXPECT_EQ(Cell(D::COL_CATEGORY, 1), CString(u"其他类别"));
}

TEST_F(ProdListGrid, HidingZeroStockLeavesOutOnlyTheZeroTextAndWritesTheSetting)
{
    AddProduct("A有货", "A", "A1", 3);
    AddProduct("B零库存", "B", "B1", 0);
    AddProduct("C负零", "C", "C1", -0.001); // formats as -0.00
    AddProduct("D有货", "D", "D1", 1);
    const CString ini = h.WorkPath() + u"\\UserCfg\\SysSetting.ini";
    m_dlg->m_bShowAll = TRUE;
    m_dlg->OnFind();
    EXPECT_EQ(Names().size(), 4u);

    m_dlg->OnHideZeroStock();
    EXPECT_FALSE(m_dlg->m_bShowAll);
    EXPECT_EQ(Text(D::IDC_ZERO_STOCK), CString(u"显示全部(&S)"));
    char16_t value[16] = {};
    GetPrivateProfileString(u"SysSetting", u"HideZeroStock", u"", value, 16, ini);
    EXPECT_EQ(CString(value), CString(u"1"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A有货", "C负零", "D有货"}));
    // Numbering runs over the shown rows only.
    EXPECT_EQ(Cell(D::COL_ROW, 2), CString(u"2"));
    // (its number cell shows it rounded; the row is what counts)
    EXPECT_EQ(Cell(D::COL_ROW, 3), CString(u"3"));

    m_dlg->OnHideZeroStock();
    EXPECT_TRUE(m_dlg->m_bShowAll);
    EXPECT_EQ(Text(D::IDC_ZERO_STOCK), CString(u"隐藏零库存(&S)"));
    GetPrivateProfileString(u"SysSetting", u"HideZeroStock", u"", value, 16, ini);
    EXPECT_EQ(CString(value), CString(u"0"));
    EXPECT_EQ(Names().size(), 4u);
}

TEST_F(ProdListGrid, HiddenZeroStockKeepsThePageNumbering)
{
    AddProducts(1200, "货品", "C", "HP", 0);
    AddProduct("货品9999", "Z", "HP9999", 2); // the last by pinyin: on page 2
    m_dlg->m_bShowAll = FALSE;
    m_dlg->OnFind();
    EXPECT_TRUE(Names().empty());
    m_dlg->OnNextPage();
    EXPECT_EQ(Names(), (std::vector<std::string>{"货品9999"}));
    EXPECT_EQ(Cell(D::COL_ROW, 1), CString(u"1001"));
}

TEST_F(ProdListGrid, ACategoryThatIsItsOwnParentMovesUnderTheRoot)
{
    const int loop = AddCategory("自环类别");
    Json::Value request;
    request["cmd"] = "exec_sql";
    request["sql"] = "update ptypes set pid=id where id=" + std::to_string(loop);
    ASSERT_EQ(h.Raw(request)["rst"].asInt(), 1);
    m_dlg->OnFind();
    Json::Value read;
    read["cmd"] = "sele_sql";
    read["sql"] = "select pid from ptypes where id=" + std::to_string(loop);
    const Json::Value reply = h.Raw(read);
    ASSERT_TRUE(reply["rows"].isArray()) << reply.toStyledString();
    EXPECT_EQ(reply["rows"][0][0].asInt(), 1) << reply.toStyledString();
}

TEST_F(ProdListGrid, MissingPicturesAreQueuedOnceAndNotWhileTheWorkerRuns)
{
    const int id = AddProduct("有云图", "P", "YYT", 1);
    Json::Value pic;
    pic["cmd"] = "pic.i";
    pic["product_id"] = id;
    pic["file_path"] = "https://disk.example/p.jpg";
    pic["local_path"] = platform::WideToUtf8((h.WorkPath() + u"\\pic\\none.jpg").str());
    pic["folder_id"] = "f1";
    pic["file_id"] = "x1";
    ASSERT_EQ(h.Raw(pic)["rst"].asInt(), 1) << h.Raw(pic).toStyledString();
    m_dlg->m_bStopWorker = true; // no worker takes the queue away meanwhile
    m_dlg->OnFind();
    const CPictureQueue::Records queued = m_dlg->m_pictureQueue.Peek();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued.begin()->first, id);
    EXPECT_EQ(queued.begin()->second.strFileId, CString(u"x1"));
    SS_CELLTYPE type;
    ASSERT_TRUE(SSGetCellType(Grid(), D::COL_PICTURE, 1, &type));
    EXPECT_EQ(type.picture, nullptr); // no local file: an empty picture cell

    m_dlg->OnFind(); // the same id keeps its one entry
    EXPECT_EQ(m_dlg->m_pictureQueue.Peek().size(), 1u);

    // With the worker allowed, it walks the queue and empties it; a load meanwhile queues nothing.
    m_dlg->m_pictureQueue.Clear();
    m_dlg->m_bStopWorker = false;
    m_dlg->OnFind();
    ASSERT_TRUE(WaitFor([&] { return !m_dlg->PictureWorkerRunning(); }));
    EXPECT_TRUE(m_dlg->m_pictureQueue.IsEmpty());
}

// The worker and the window thread at once: while the worker is held in its
// first fetch, the window thread loads the page again and again; the queue it
// reads is empty, the worker having taken it whole, and the loads queue nothing.
// Each picture is fetched once, in id order.
TEST_F(ProdListGrid, TheWorkerTakesTheQueueWholeWhileTheWindowThreadLoadsPages)
{
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        const int id = AddProduct("云图" + n, "W" + n, "YT" + n, 1);
        Json::Value pic;
        pic["cmd"] = "pic.i";
        pic["product_id"] = id;
        pic["file_path"] = "https://disk.example/w" + n + ".jpg";
        pic["local_path"] = platform::WideToUtf8((h.WorkPath() + u"\\pic\\").str()) + "none" + n + ".jpg";
        pic["file_id"] = "w" + n;
        ASSERT_EQ(h.Raw(pic)["rst"].asInt(), 1) << h.Raw(pic).toStyledString();
        ids.push_back(id);
    }
    std::mutex lock;
    std::condition_variable changed;
    std::vector<int> fetched;
    bool release = false;
    m_dlg->m_fetchPicture = [&](int id, const CPictureQueue::Record&) {
        std::unique_lock hold(lock);
        fetched.push_back(id);
        changed.notify_all();
        changed.wait_for(hold, std::chrono::seconds(10), [&] { return release; });
        return FALSE;
    };
    m_dlg->OnFind();
    {
        std::unique_lock hold(lock);
        ASSERT_TRUE(changed.wait_for(hold, std::chrono::seconds(10), [&] { return !fetched.empty(); }))
            << "no worker started";
    }
    for (int round = 0; round < 5; ++round) {
        m_dlg->OnFind();
        EXPECT_TRUE(m_dlg->m_pictureQueue.IsEmpty()) << "round " << round;
    }
    EXPECT_TRUE(m_dlg->PictureWorkerRunning());
    {
        const std::lock_guard hold(lock);
        release = true;
    }
    changed.notify_all();
    ASSERT_TRUE(WaitFor([&] { return !m_dlg->PictureWorkerRunning(); }));
    EXPECT_EQ(fetched, ids);

    // Loads that start and meet workers in turn: every queued picture is fetched, none stays queued.
    for (int round = 0; round < 10; ++round)
        m_dlg->OnFind();
    ASSERT_TRUE(WaitFor([&] { return !m_dlg->PictureWorkerRunning(); }));
    EXPECT_TRUE(m_dlg->m_pictureQueue.IsEmpty());
    const std::lock_guard hold(lock);
    EXPECT_GT(fetched.size(), ids.size());
}

TEST_F(ProdListGrid, ALocalPictureBecomesTheRowsThumbnail)
{
    const int id = AddProduct("有本地图", "Q", "YBDT", 1);
    const QString dir = QString::fromStdString(h.NativeWorkPath()) + QStringLiteral("/pic");
    ASSERT_TRUE(QDir().mkpath(dir));
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(dir + QStringLiteral("/local.jpg"), "JPG"));
    Json::Value pic;
    pic["cmd"] = "pic.i";
    pic["product_id"] = id;
    pic["local_path"] = platform::WideToUtf8((h.WorkPath() + u"\\pic\\local.jpg").str());
    pic["file_path"] = "https://disk.example/q.jpg";
    ASSERT_EQ(h.Raw(pic)["rst"].asInt(), 1);
    m_dlg->OnFind();
    SS_CELLTYPE type;
    ASSERT_TRUE(SSGetCellType(Grid(), D::COL_PICTURE, 1, &type));
    EXPECT_EQ(type.kind, SSCellKind::Picture);
    EXPECT_NE(type.picture, nullptr);
    EXPECT_TRUE(m_dlg->m_pictureQueue.IsEmpty()); // the file is there: nothing to fetch
}

} // namespace
} // namespace oxa::test
