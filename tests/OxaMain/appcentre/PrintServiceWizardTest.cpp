// The print-template service: the page a stored order opens on, the state
// followed on a worker (a refresh while the history shows switches nothing,
// the silent flag after the first request), the order number's failures, the
// rejected order given up, and the form's names and submission.
#include "AppCentreRig.h"

#include "appcentre/printmode/DlgAdvancePrintMode.h"
#include "appcentre/printmode/DlgAdvancePrintMode11.h"
#include "appcentre/printmode/DlgAdvancePrintMode22.h"
#include "appcentre/printmode/DlgAdvancePrintMode33.h"
#include "appcentre/printmode/DlgAdvancePrintMode44.h"
#include "appcentre/printmode/DlgAdvancePrintMode55.h"
#include "appcentre/printmode/PrintModeRules.h"

#include <memory>

namespace oxa::test {
namespace {

using printmode::kRefreshRequest;

TEST(PrintServiceRules, TheAttachmentsNamesAndTheFormsBody)
{
    // Both kinds of path separator are understood, whatever platform the test runs on.
    EXPECT_EQ(U8(printmode::AttachmentName(u"C:\\样稿\\单据.docx")), "单据.docx");
    EXPECT_EQ(U8(printmode::AttachmentName(u"/home/shop/a.b/单据")), "单据");
    EXPECT_EQ(U8(printmode::UploadName(u"P7", u"C:\\样稿\\单据.docx")), "P7.docx");
    // The dot in a.b belongs to the folder, so the extension must be sought in the file name
    // alone.
    EXPECT_EQ(U8(printmode::UploadName(u"P7", u"/home/shop/a.b/单据")), "P7") << "no extension: the number alone";
    // Only the last extension is kept.
    EXPECT_EQ(U8(printmode::UploadName(u"P7", u"/x/y.tar.gz")), "P7.gz");
    // The remark is form-encoded: the ampersand becomes %26, the equals sign %3D, the space a
    // plus, and 中 its three UTF-8 bytes. An empty qq is still sent, as a field without a value.
    const std::string body = printmode::SubmitBody(u"P7", u"shop", u"138", u"", u"a&b=c 中");
    EXPECT_EQ(body, "odm.orderNumb=P7&odm.userName=shop&odm.phoneNumb=138&odm.qq=&odm.userRemark=a%26b%3Dc+%E4%B8%AD"
                    "&odm.serviceType=1&odm.orderType=1");

    struct Step {
        int status;
        int step;
    };
    // The steps are 0 for the intro, 2 for the review and 3 for the finished page; -1 means that
    // the status opens no page.
    for (const Step& c : {Step{1, 2}, Step{-1, 2}, Step{2, 2}, Step{3, 2}, Step{4, 3}, Step{5, 0}, Step{-2, 0},
                          Step{-3, 0}, Step{-4, 0}, Step{0, -1}, Step{6, -1}})
        EXPECT_EQ(printmode::StepForStoredStatus(c.status), c.step) << c.status;
    EXPECT_EQ(U8(printmode::StateText(-1)), "被驳回");
    // rfind with position 0 tests how the text begins: the given remark and a blank line come
    // first, and what follows is left open.
    EXPECT_EQ(U8(printmode::ProcessText(2, u"请付款")).rfind("请付款\r\n\r\n", 0), 0u);
    EXPECT_TRUE(printmode::ProcessText(4, u"x").IsEmpty());
}

class Wizard : public AppCentreRig {
protected:
    void SetUp() override
    {
        AppCentreRig::SetUp();
        h.Main().m_strCloudAccount = u"shop";
        // The hook counts the sign-ins and refuses each one. It holds this fixture's address, so
        // TearDown must clear it before the fixture is gone.
        printmode::SetSignInHook([this](int) {
            ++signIns;
            return false;
        });
        // The latest stored order decides the page, so no earlier one may be left.
        ASSERT_TRUE(Exec(u"DELETE FROM x_PrintOrder"));
    }
    void TearDown() override
    {
        // Close waits for the status worker, so it comes before the hook and the rig are taken
        // away.
        Close();
        printmode::SetSignInHook({});
        AppCentreRig::TearDown();
    }
    void Store(int status, int isUse = 0)
    {
        // The order belongs to shop, the account that SetUp puts into the main window.
        CString sql;
        sql.Format(u"INSERT INTO x_PrintOrder(OrderCode,OrderDate,UserID,Status,OrderType,IsUse,AuditRemark) "
                   u"VALUES('P1','2024-01-02 03:04:05','shop',%d,'1',%d,'')",
                   status, isUse);
        ASSERT_TRUE(Exec(sql));
    }
    // The service answers the order's state.
    void Answer(const std::string& status, const std::string& remark = "看过了")
    {
        const std::string reply = R"({"contents":{"status":")" + status + R"(","auditRemark":")" + remark +
                                  R"(","auditInfo":"做好了","itemCount":2,"itemPrice":99}})";
        services.SetText("//tlx/sc/ajax_queryOrderIntf", reply);
        services.SetText("/tlx/sc/ajax_queryOrderIntf", reply);
    }
    void Open()
    {
        m_host = CreateWindowExW(0, u"#32770", u"", WS_POPUP, 0, 0, 900, 600, nullptr, nullptr, nullptr, nullptr);
        frame = std::make_unique<CDlgAdvancePrintMode>();
        ASSERT_TRUE(frame->Create(CDlgAdvancePrintMode::IDD, CWnd::FromHandle(m_host)));
        frame->MoveWindow(0, 0, 800, 500, TRUE);
        Settle();
    }
    void Close()
    {
        if (frame) {
            // The worker must be over before the frame it reports to is destroyed.
            WaitIdle();
            frame->DestroyWindow();
        }
        frame.reset();
        if (m_host)
            ::DestroyWindow(m_host);
        m_host = nullptr;
    }
    size_t StateQueries()
    {
        return services.RequestsTo("//tlx/sc/ajax_queryOrderIntf").size() +
               services.RequestsTo("/tlx/sc/ajax_queryOrderIntf").size();
    }
    // The first status request (100 ms after the frame opened) and its worker are over.
    bool WaitIdle()
    {
        return WaitFor([&] { return !frame->StatusWorkerRunning(); });
    }
    bool WaitQueries(size_t n)
    {
        // Counts the queries since the test began, not since the last call, so a test asks for 1,
        // then 2, then 3. WaitIdle looks at the worker alone and does not show that a query was
        // made.
        return WaitFor([&] { return StateQueries() >= n && !frame->StatusWorkerRunning(); });
    }
    // Gives null when another page or none shows, so it serves both as a check and as the way to
    // reach the page.
    template <class Page> Page* Shown() { return dynamic_cast<Page*>(frame->m_pCurrent); }

    HWND m_host = nullptr;
    std::unique_ptr<CDlgAdvancePrintMode> frame;
    int signIns = 0;
};

TEST_F(Wizard, TheLatestStoredOrderDecidesThePage)
{
    struct Case {
        int status;
        int page; // 0 intro, 2 review, 3 finished, -1 none
        bool reset;
    };
    // The statuses that lead to the intro also reset the frame's record, which is seen by its
    // empty order code. The others keep it, even 0 and 6, which open no page.
    const Case cases[] = {{5, 0, true},  {-2, 0, true}, {-3, 0, true}, {-4, 0, true}, {-1, 2, false},
                          {1, 2, false}, {2, 2, false}, {3, 2, false}, {4, 3, false}, {0, -1, false},
                          {6, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        ASSERT_TRUE(Exec(u"DELETE FROM x_PrintOrder"));
        Store(c.status);
        // The service repeats the stored status, so a finished query gives no reason to change the
        // page under test.
        Answer(std::to_string(c.status));
        Open();
        WaitIdle();
        switch (c.page) {
        case 0:
            EXPECT_NE(Shown<CDlgAdvancePrintMode11>(), nullptr);
            break;
        case 2:
            EXPECT_NE(Shown<CDlgAdvancePrintMode33>(), nullptr);
            break;
        case 3:
            EXPECT_NE(Shown<CDlgAdvancePrintMode44>(), nullptr);
            break;
        default:
            EXPECT_EQ(frame->m_pCurrent, nullptr);
        }
        EXPECT_EQ(frame->m_pOrder->OrderCode.IsEmpty(), c.reset);
        Close();
    }
    Boxes();
}

TEST_F(Wizard, WithoutAnAccountTheIntroAsksNothingAndStartSignsInFirst)
{
    // SetUp has set an account, so it is emptied before Open. The stored order of status 1 would
    // open the review page if the account were still there.
    h.Main().m_strCloudAccount.Empty();
    Store(1);
    Open();
    EXPECT_NE(Shown<CDlgAdvancePrintMode11>(), nullptr);
    Settle();
    EXPECT_TRUE(services.Requests().empty());
    // The hook refuses the sign-in, so no order number is asked for and the intro stays.
    Shown<CDlgAdvancePrintMode11>()->OnStart();
    EXPECT_EQ(signIns, 1);
    EXPECT_TRUE(services.Requests().empty());
    EXPECT_NE(Shown<CDlgAdvancePrintMode11>(), nullptr);
}

TEST_F(Wizard, AnOrderNumberThatDoesNotComeLeavesTheIntro)
{
    Open();
    auto* intro = Shown<CDlgAdvancePrintMode11>();
    ASSERT_NE(intro, nullptr);
    // The two error words and an empty reply are all treated as no connection; none may be taken
    // for an order number.
    for (const char* reply : {"Offline", "Error", ""}) {
        SCOPED_TRACE(reply);
        services.SetText("/tlx/sc/ajax_creatOrderNumb", reply);
        intro->OnStart();
        EXPECT_EQ(Boxes(), std::vector<std::string>{"无法连接到服务器，请确认网络是否畅通！"});
        EXPECT_EQ(Shown<CDlgAdvancePrintMode11>(), intro);
        EXPECT_TRUE(frame->m_pOrder->OrderCode.IsEmpty());
    }
    // The line break after the number is trimmed, so "P42\n" is kept as P42.
    services.SetText("/tlx/sc/ajax_creatOrderNumb", "P42\n");
    intro->OnStart();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_NE(Shown<CDlgAdvancePrintMode22>(), nullptr);
    EXPECT_EQ(U8(frame->m_pOrder->OrderCode), "P42");
}

TEST_F(Wizard, ARefreshWhileTheHistoryShowsSwitchesNothingAndBackReturns)
{
    Store(1);
    Answer("1");
    Open();
    ASSERT_TRUE(WaitQueries(1));
    auto* review = Shown<CDlgAdvancePrintMode33>();
    ASSERT_NE(review, nullptr);
    frame->SendMessage(CDlgAdvancePrintMode::WM_STEP_REQUEST, printmode::kHistory, 0);
    ASSERT_NE(Shown<CDlgAdvancePrintMode55>(), nullptr);

    // The new state reaches the record and the store while the history shows; only the change of
    // page is held back.
    Answer("4");
    frame->SendMessage(CDlgAdvancePrintMode::WM_STEP_REQUEST, kRefreshRequest, 0);
    ASSERT_TRUE(WaitQueries(2));
    Settle();
    EXPECT_NE(Shown<CDlgAdvancePrintMode55>(), nullptr) << "the history stays";
    EXPECT_EQ(frame->m_pOrder->Status, 4);
    EXPECT_EQ(Cell(u"SELECT Status FROM x_PrintOrder WHERE OrderCode='P1'"), "4");

    frame->SendMessage(CDlgAdvancePrintMode::WM_STEP_REQUEST, printmode::kBack, 0);
    // The same page object returns although the status is already 4. Going back does not judge the
    // state anew; the next refresh does.
    EXPECT_EQ(Shown<CDlgAdvancePrintMode33>(), review);
    // Asked now, the state opens the finished page.
    frame->SendMessage(CDlgAdvancePrintMode::WM_STEP_REQUEST, kRefreshRequest, 0);
    ASSERT_TRUE(WaitQueries(3));
    Settle();
    EXPECT_NE(Shown<CDlgAdvancePrintMode44>(), nullptr);
    Boxes();
}

TEST_F(Wizard, AfterTheFirstRefreshOnlyTheQuerysOwnBoxShows)
{
    Store(1);
    // A reply that cannot be parsed makes the query fail. The first refresh then shows the query's
    // box and the frame's own, and later ones only the query's, so that repeated refreshes tell
    // less.
    services.SetText("//tlx/sc/ajax_queryOrderIntf", "not json");
    services.SetText("/tlx/sc/ajax_queryOrderIntf", "not json");
    Open();
    ASSERT_TRUE(WaitQueries(1));
    Settle();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"读取单据数据状态错误，请确认网络畅通！", "无法更新订单状态，请重试！"}));
    frame->SendMessage(CDlgAdvancePrintMode::WM_STEP_REQUEST, kRefreshRequest, 0);
    ASSERT_TRUE(WaitQueries(2));
    Settle();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"读取单据数据状态错误，请确认网络畅通！"});
    // A failed query leaves the stored status as it was.
    EXPECT_EQ(frame->m_pOrder->Status, 1);
}

TEST_F(Wizard, ARejectedOrderIsGivenUpLocallyAndAResetRecordIsNotFollowed)
{
    Store(-1);
    Answer("-1", "样稿看不清");
    Open();
    ASSERT_TRUE(WaitQueries(1));
    auto* review = Shown<CDlgAdvancePrintMode33>();
    ASSERT_NE(review, nullptr);
    CString caption;
    review->m_btnStop.GetWindowText(caption);
    EXPECT_EQ(U8(caption), "重新申请");
    EXPECT_EQ(U8(frame->m_pOrder->AuditRemark), "样稿看不清");
    // Counts requests to every path, so that any call made by giving up would show.
    const size_t before = services.Requests().size();
    review->OnStopRequest();
    EXPECT_EQ(services.Requests().size(), before) << "nothing to the order API";
    // Status -4 is among those that open the intro, so the order given up does not come back as a
    // review at the next opening.
    EXPECT_EQ(Cell(u"SELECT Status FROM x_PrintOrder WHERE OrderCode='P1'"), "-4");
    EXPECT_NE(Shown<CDlgAdvancePrintMode11>(), nullptr);
    EXPECT_TRUE(frame->m_pOrder->OrderCode.IsEmpty());
    // The reset record is not asked about: the review page's minute stops, the frame asks nothing.
    review->SendMessage(WM_TIMER, CDlgAdvancePrintMode33::kRefreshTimer, 0);
    frame->SendMessage(WM_TIMER, CDlgAdvancePrintMode::kStatusTimer, 0);
    Settle();
    EXPECT_EQ(services.Requests().size(), before);
    EXPECT_FALSE(frame->StatusWorkerRunning());
}

TEST_F(Wizard, TheFormUploadsUnderItsNameAndSubmitsToTheReview)
{
    services.SetText("/tlx/sc/ajax_creatOrderNumb", "P9");
    // The service answers 000 for success, to the upload as well as to the order.
    services.SetText("/tlx/sc/orderUpload", "000");
    services.SetText("/tlx/sc/ajax_addOrder", "000");
    Answer("1");
    WriteFile("sample/单据样稿.png", "picture");
    Open();
    Shown<CDlgAdvancePrintMode11>()->OnStart();
    auto* form = Shown<CDlgAdvancePrintMode22>();
    ASSERT_NE(form, nullptr);

    // Nothing to upload; then the sample, uploaded under the order's number.
    form->OnUpload();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"请选择需要上传的附件!"});
    form->m_edtPath.SetWindowText(W(Path("sample/单据样稿.png")));
    form->OnUpload();
    const auto uploads = services.RequestsTo("/tlx/sc/orderUpload");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].Param("odm.orderNumb"), "P9");
    EXPECT_EQ(uploads[0].Param("upload.filename"), "P9.png") << "the upload name, not the local path";
    EXPECT_EQ(form->m_bAttached, 1);
    EXPECT_EQ(U8(frame->m_pOrder->UpFiles), "P9.png");

    // The checks, then the submission.
    form->OnSubmit();
    // Each failed check shows one box and sends nothing: the description first, then the phone
    // number. The single order counted below comes from the last OnSubmit. With a sample attached,
    // no question about a missing attachment is asked.
    EXPECT_EQ(Boxes(), std::vector<std::string>{"请输入需求描述信息"});
    form->m_edtDescription.SetWindowText(u"小票加上店名&电话");
    form->OnSubmit();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"请输入联系电话，以便我们联系您！"});
    form->m_edtMobile.SetWindowText(u"13800000000");
    form->OnSubmit();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"您的需求已经提交，我们将尽快确认！"});
    const auto orders = services.RequestsTo("/tlx/sc/ajax_addOrder");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].method, "POST");
    // The ampersand arrives inside the remark, so it was encoded and did not split the field.
    EXPECT_EQ(orders[0].Param("odm.userRemark"), "小票加上店名&电话");
    EXPECT_EQ(orders[0].Param("odm.qq"), "");
    EXPECT_EQ(Cell(u"SELECT Status FROM x_PrintOrder WHERE OrderCode='P9'"), "1");
    EXPECT_NE(Shown<CDlgAdvancePrintMode33>(), nullptr);
}

TEST_F(Wizard, ARefusedSubmissionStaysOnTheForm)
{
    services.SetText("/tlx/sc/ajax_creatOrderNumb", "P9");
    services.SetText("/tlx/sc/ajax_addOrder", "001");
    Open();
    Shown<CDlgAdvancePrintMode11>()->OnStart();
    auto* form = Shown<CDlgAdvancePrintMode22>();
    ASSERT_NE(form, nullptr);
    form->m_edtDescription.SetWindowText(u"要");
    form->m_edtMobile.SetWindowText(u"138");
    // Without an attachment the form asks first. The rig answers the box with 1, the submission
    // goes on, and the reply 001 refuses it.
    form->OnSubmit();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"您确认不需要附件说明文件吗？我们建议您上传定制的打印模板样式稿，"
                                                 "或者图片，以便我们更好的理解您的需求。",
                                                 "提交失败，请联系岚舟门市版客服！"}));
    // The order is stored only once the service has accepted it, so a refusal leaves no row.
    EXPECT_EQ(Cell(u"SELECT count(*) FROM x_PrintOrder"), "0");
    EXPECT_EQ(Shown<CDlgAdvancePrintMode22>(), form);
}

} // namespace
} // namespace oxa::test
