// The question dialog: what it refuses before it posts, its keys, the post to a
// loopback forum and the two views, and the forum's answers as the user reads them.
#include "ModalRun.h"
#include "portal/PortalStandIns.h"

#include "checkup/TlxQADlg.h"
#include "client/MVGetJsonData.h"
#include "cloud/ForumPortal.h"

#include <platform/Process.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <httplib.h>

namespace oxa::test {
namespace {

// A signed-in store with a saved online account, the session holding it.
class TlxQADlg : public PortalFixture {
  protected:
    TlxQADlg() : PortalFixture(ClientHarness::Options{}) {}
    // The base set-up runs first, because the lines after it use the harness and its store. The
    // saved record and the session name the same account, "shopowner", which the posted form later
    // carries as its author.
    void SetUp() override
    {
        PortalFixture::SetUp();
        g_pMainDlg = &m_harness.Main();
        CString unused;
        ASSERT_TRUE(
            CMVGetJsonData().AccessKeyValue(1, u"OnlineUser", u"shopowner|saved|老板|1", u"保存云平台账号", unused));
        m_harness.Main().m_strCloudAccount = u"shopowner";
        m_harness.Main().m_strCloudPassword = u"pw";
        ClientHarness::AnswerBoxesWith(1);
        // Addresses handed to the shell are noted in opened, so a test can check a link click. The
        // hook holds this fixture's pointer and must not outlive it.
        platform::SetShellOpenHook([this](const CString& path) {
            opened.push_back(Utf8Of(path));
            return true;
        });
    }
    // Hook, account and unread boxes are cleared here so that nothing of one test reaches the
    // next.
    void TearDown() override
    {
        platform::SetShellOpenHook({});
        m_harness.Main().m_strCloudAccount.Empty();
        m_harness.Main().m_strCloudPassword.Empty();
        ClientHarness::TakeBoxes();
    }

    static HWND Item(CDialog& dlg, int id) { return ::GetDlgItem(dlg.m_hWnd, id); }
    static std::string Text(CDialog& dlg, int id)
    {
        CString text;
        dlg.GetDlgItem(id)->GetWindowText(text);
        return Utf8Of(text);
    }
    // The key goes as Qt events straight to the widget that has the focus, so the focus is set
    // first. sendEvent returns after the handlers have run, and the caller can check the effect at
    // once. A failed ASSERT leaves only this helper; the test itself goes on.
    static void Key(HWND hwnd, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        ::SetFocus(hwnd);
        QWidget* widget = QApplication::focusWidget();
        ASSERT_NE(widget, nullptr);
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &release);
    }
    // SendMessage returns when the command has been handled, so the dialog's state can be read on
    // the next line.
    void Click(CDialog& dlg, int id) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

    std::vector<std::string> opened;
};

TEST_F(TlxQADlg, TheTitleAndTheContentsLengthAreCheckedBeforeAnythingIsSent)
{
    struct Case {
        const char* name;
        const char16_t* title;
        CString content;
        const char* tip;
    };
    // The contents are tried on both sides of the lower limit, 4 and 5 characters, and at the
    // upper limit of 1024, which is still accepted. An empty tip marks a question that must be
    // posted.
    const Case cases[] = {
        {"no title", u"", u"五个字内容", "请正确填写标题，80个字符以内!"},
        {"4 characters", u"进货问题", u"四个字啊", "请正确填写问题内容，5~1024个字符!"},
        {"5 characters", u"进货问题", u"五个字内容", ""},
        // ASCII, so that the stand-in's form limit (8 KiB) holds the whole post.
        {"1024 characters", u"进货问题", CString(u'a', 1024), ""},
    };
    m_web.Answer(R"({"type":"success","url":"http://forum/t/1"})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTlxQADlg dlg;
        std::string tip;
        bool posted = false;
        ModalScript script = ScriptFor(dlg);
        // The steps run while the dialog is in its modal loop. The tip and the posted state are
        // copied out here, and the closing Cancel is what lets RunScripted return.
        WaitUp(script, dlg).Do([&] {
            ::SetWindowTextW(Item(dlg, CTlxQADlg::IDC_TITLE), c.title);
            ::SetWindowTextW(Item(dlg, CTlxQADlg::IDC_CONTENT), c.content);
            Click(dlg, CTlxQADlg::IDC_POST);
            tip = Utf8Of(dlg.Tooltip().GetShownText());
            posted = dlg.IsPosted() != FALSE;
            dlg.Tooltip().HideTooltip();
            Click(dlg, IDCANCEL);
        });
        EXPECT_EQ(RunScripted(dlg, script), IDCANCEL);
        // A refusal before the post shows as a tip on the dialog, not as a message box, so no case
        // may leave a box.
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "no refusal, no failure";
        EXPECT_EQ(tip, c.tip);
        // Posted and tip exclude each other: the comparison is true just when the expected tip is
        // the empty text.
        EXPECT_EQ(posted, *c.tip == 0);
    }
    EXPECT_EQ(m_web.Requests().size(), 2u) << "only the two accepted questions were posted";
}

TEST_F(TlxQADlg, CtrlEnterPostsOnceEscapeNeverClosesAndAskingAgainEmptiesTheView)
{
    m_web.Answer(R"({"type":"success","url":"http://forum/thread-9.html"})");
    CTlxQADlg dlg;
    ModalScript script = ScriptFor(dlg);
    std::string link;
    std::string button;
    // Both flags start at the opposite of what is expected, so the test fails if the script never
    // reaches the lines that set them.
    bool titleShown = true;
    bool linkShown = false;
    WaitUp(script, dlg).Do([&] {
        EXPECT_EQ(Utf8Of(CString(u"我要提问题")), [&] {
            CString t;
            dlg.GetWindowText(t);
            return Utf8Of(t);
        }());
        // Escape would normally cancel a dialog; here the window must still be up for the steps
        // that follow.
        Key(Item(dlg, CTlxQADlg::IDC_TITLE), Qt::Key_Escape);
        EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd)) << "Escape is swallowed";
        ::SetWindowTextW(Item(dlg, CTlxQADlg::IDC_TITLE), u"盘点问题");
        ::SetWindowTextW(Item(dlg, CTlxQADlg::IDC_CONTENT), u"盘点后库存不对，怎么办？");
        Key(Item(dlg, CTlxQADlg::IDC_TITLE), Qt::Key_Return);
        EXPECT_FALSE(dlg.IsPosted()) << "Enter in the title does not post";
        // Ctrl+Enter in the contents field does the post, where plain Enter in the title did not.
        Key(Item(dlg, CTlxQADlg::IDC_CONTENT), Qt::Key_Return, Qt::ControlModifier);
        // After the post the question fields give way to the thread link, and the post button's
        // caption changes. These are read before the next click on that button, which switches
        // back.
        titleShown = ::IsWindowVisible(Item(dlg, CTlxQADlg::IDC_TITLE)) != FALSE;
        linkShown = ::IsWindowVisible(Item(dlg, CTlxQADlg::IDC_THREAD_LINK)) != FALSE;
        button = Text(dlg, CTlxQADlg::IDC_POST);
        link = Utf8Of(dlg.ThreadAddress());
        // The click reaches the shell hook, which notes the address that is compared at the end.
        Click(dlg, CTlxQADlg::IDC_THREAD_LINK);
        // 继续提问: back to the question view, both fields empty.
        Click(dlg, CTlxQADlg::IDC_POST);
        EXPECT_TRUE(::IsWindowVisible(Item(dlg, CTlxQADlg::IDC_TITLE)));
        EXPECT_EQ(Text(dlg, CTlxQADlg::IDC_TITLE), "");
        EXPECT_EQ(Text(dlg, CTlxQADlg::IDC_CONTENT), "");
        EXPECT_EQ(Text(dlg, CTlxQADlg::IDC_POST), "提交");
        Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(RunScripted(dlg, script), IDCANCEL);
    const auto requests = m_web.Requests();
    // One request in all also proves that the plain Enter and the click on 继续提问 sent nothing.
    ASSERT_EQ(requests.size(), 1u) << "Ctrl+Enter posts once";
    httplib::Params form;
    // The body is a URL-encoded form; parsing it decodes the fields, so they can be compared as
    // plain UTF-8.
    httplib::detail::parse_query_text(requests[0].body, form);
    EXPECT_EQ(form.find("author")->second, "shopowner");
    EXPECT_EQ(form.find("subject")->second, "盘点问题");
    // rfind from position 0 tests the beginning only. The dialog adds a line break and a bracketed
    // part after the user's text, and what stands in the brackets is left open.
    EXPECT_EQ(form.find("message")->second.rfind("盘点后库存不对，怎么办？\r\n[", 0), 0u);
    EXPECT_FALSE(titleShown);
    EXPECT_TRUE(linkShown);
    EXPECT_EQ(button, "继续提问");
    EXPECT_EQ(link, "http://forum/thread-9.html");
    EXPECT_EQ(opened, (std::vector<std::string>{"http://forum/thread-9.html"}));
}

TEST_F(TlxQADlg, TheForumsRefusalsAreToldAndTheQuestionStays)
{
    struct Case {
        const char* name;
        std::string answer;
        int status;
        const char* told;
    };
    // An answer with a type other than success, or with only a message, is told as a failed post;
    // the message is added just when the type is there too. An empty object, text that is no JSON
    // and a status of 500 are all told as a network failure.
    const Case cases[] = {
        {"refused with a reason", R"({"type":"error","msg":"标题重复"})", 200, "你的问题提交失败！标题重复"},
        {"refused", R"({"type":"error"})", 200, "你的问题提交失败！"},
        {"a message only", R"({"msg":"维护中"})", 200, "你的问题提交失败！"},
        {"nothing useful", "{}", 200, "登录系统失败，请检查网络是否通畅！"},
        {"no JSON", "<html>", 200, "登录系统失败，请检查网络是否通畅！"},
        {"unreachable", "", 500, "登录系统失败，请检查网络是否通畅！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_web.Answer(c.answer, c.status);
        // Boxes left from the case before are dropped, so the count of one below belongs to this
        // case alone.
        ClientHarness::TakeBoxes();
        CTlxQADlg dlg;
        bool enabled = false;
        std::string title;
        ModalScript script = ScriptFor(dlg);
        WaitUp(script, dlg).Do([&] {
            ::SetWindowTextW(Item(dlg, CTlxQADlg::IDC_TITLE), u"盘点问题");
            ::SetWindowTextW(Item(dlg, CTlxQADlg::IDC_CONTENT), u"盘点后库存不对");
            Click(dlg, CTlxQADlg::IDC_POST);
            // The button has to be usable again after a failure, so that the user can send the
            // same question once more.
            enabled = ::IsWindowEnabled(Item(dlg, CTlxQADlg::IDC_POST)) != FALSE;
            title = Text(dlg, CTlxQADlg::IDC_TITLE);
            Click(dlg, IDCANCEL);
        });
        RunScripted(dlg, script);
        const auto boxes = ClientHarness::TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(Utf8Of(boxes[0].text), c.told);
        EXPECT_EQ(boxes[0].iconKind, 48);
        EXPECT_FALSE(dlg.IsPosted());
        EXPECT_TRUE(enabled);
        EXPECT_EQ(title, "盘点问题");
    }
    // An answer without "url" posts, and its link opens nothing.
    const forum::ForumPostReply reply = forum::ReadForumPostReply(u"{\"type\":\"success\"}");
    EXPECT_TRUE(reply.Succeeded());
    EXPECT_TRUE(reply.strUrl.IsEmpty());
}

TEST_F(TlxQADlg, ThePlatformTagIsTheSystemNameAndTheDialogIsItsSize)
{
    CTlxQADlg dlg;
    std::string tag;
    CRect rc;
    bool systemShown = true;
    ModalScript script = ScriptFor(dlg);
    WaitUp(script, dlg).Do([&] {
        // Tag, size and visibility are taken while the dialog is up, since its window is gone once
        // the modal run ends.
        tag = Utf8Of(dlg.PlatformTag());
        dlg.GetWindowRect(&rc);
        systemShown = ::IsWindowVisible(Item(dlg, CTlxQADlg::IDC_SYSTEM)) != FALSE;
        Click(dlg, IDCANCEL);
    });
    RunScripted(dlg, script);
    // The tag depends on the machine that runs the test, so it is only required not to be empty.
    EXPECT_FALSE(tag.empty());
    EXPECT_FALSE(systemShown);
    // GetWindowRect gives the outer size in pixels, frame included.
    EXPECT_EQ(rc.Width(), 480);
    EXPECT_EQ(rc.Height(), 315);
}

} // namespace
} // namespace oxa::test
