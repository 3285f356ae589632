// The online-shop window's sign-in at a gateway stood in on loopback: a stored
// key checked, an unknown one counted down poll by poll, the question answered
// with Cancel or OK (the browser's address caught), "Error" and a reply without
// "AuthResult"; and the replies of the key and the polls read as their steps.
#include "ShopRig.h"

#include "onlineshop/GatewayReplies.h"
#include "onlineshop/TBOrderDlg.h"
#include "onlineshop/TBProdDlg.h"
#include "onlineshop/TBRefundDlg.h"

#include "client/ProtectedText.h"

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

using W = CTBMenuWnd;
using namespace shopgw;

// The wide form of the rig's authorised reply, for the functions that take a reply's text
// directly. "0" has to be a string: the table of poll replies below shows that the number 0 does
// not sign in.
constexpr char16_t kAuthorisedW[] = u"{\"errorcode\":\"\",\"AuthResult\":{\"errorcode\":\"0\"}}";

// Drives the countdown: each poll is started by the test instead of waiting 2 s.
void Poll(W& window, int nTick)
{
    // The window's own timer may already have made this poll; sending another message then would
    // run the count past the tick the test wants to see. Waiting for the worker as well makes sure
    // the poll's reply has been dealt with.
    if (window.TickCount() < nTick)
        window.SendMessage(WM_TIMER, W::TIMER_POLL, 0);
    ASSERT_TRUE(WaitFor([&] { return window.TickCount() >= nTick && !window.WorkerRunning(); }));
}

// "验证成功！", or the text of the shop page's read that the sign-in starts and that
// takes the status line after it.
bool SignedInStatus(const CString& strStatus)
{
    // The sign-in's text may be replaced at any moment by that of the shop read it starts, so a
    // test can only ask for one of the four. The last one is the read's error text, which also
    // proves that the sign-in itself went through.
    for (const char16_t* text : {W::kSignedIn, u"正在读取网店最新数据...", u"更新网店信息成功，欢迎使用青禾簿!",
                                 u"读取店铺信息过程中有错误出现!"})
        if (strStatus == text)
            return true;
    return false;
}

TEST(TBSignIn, AStoredKeyStillAuthorisedSignsInWithoutQuestionOrBrowser)
{
    ShopRig rig;
    W& window = rig.OpenSignedIn(u"KEY-7");
    EXPECT_TRUE(SignedInStatus(window.StatusText())) << platform::WideToUtf8(std::u16string(window.StatusText()));
    EXPECT_TRUE(window.StatusVisible());
    EXPECT_FALSE(window.LoginButton().IsWindowVisible());
    EXPECT_TRUE(rig.Opened().empty());
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    // The key went as the cookie only, and stays stored protected, never in the clear.
    const auto polls = rig.gateway.RequestsOf("/taobao/auth.v1");
    // One request is enough: a key that is still authorised is accepted by the first check and no
    // countdown begins.
    ASSERT_EQ(polls.size(), 1u);
    EXPECT_EQ(polls[0].cookie, "nbaccount=KEY-7");
    EXPECT_EQ(rig.Main().GetShopAccount(), CString(u"KEY-7"));
    // The client holds the readable key in memory while the file has only the protected form. The
    // check on the key's own characters would catch an entry that is marked as protected but still
    // contains it.
    EXPECT_TRUE(protected_text::IsProtected(CString(platform::Utf8ToWide(rig.StoredEntry()))));
    EXPECT_EQ(rig.StoredEntry().find("KEY-7"), std::string::npos);
    EXPECT_EQ(ReadStoredKey(), CString(u"KEY-7"));
}

TEST(TBSignIn, AClearStoredKeyIsReadOnceAndKeptProtected)
{
    ShopRig rig;
    // Written past WriteStoredKey, which would have protected it, so that the file holds a
    // readable key.
    WritePrivateProfileStringW(u"SYSCONFIG", u"TBTEST", u"OLD-KEY",
                               rig.Harness().WorkPath() + u"\\UserCfg\\SysSetting.ini");
    EXPECT_EQ(ReadStoredKey(), CString(u"OLD-KEY"));
    EXPECT_EQ(rig.StoredEntry().find("OLD-KEY"), std::string::npos);
    // The first read has replaced the entry by its protected form, so this one shows that the
    // replacement still gives back the same key.
    EXPECT_EQ(ReadStoredKey(), CString(u"OLD-KEY"));
}

TEST(TBSignIn, AnUnknownKeyIsClearedAndCountsDownThirtyPollsToTheFailure)
{
    ShopRig rig;
    WriteStoredKey(u"GONE");
    rig.gateway.AnswerPath("/taobao/auth.v1", R"({"errorcode":"","AuthResult":{"errorcode":"-1"}})");
    W& window = rig.Open();
    // The request is recorded before its reply has been worked through, so the worker must also be
    // done before the key's removal can be checked.
    ASSERT_TRUE(WaitFor([&] { return rig.gateway.RequestsOf("/taobao/auth.v1").size() == 1 && !window.WorkerRunning(); }));
    EXPECT_TRUE(ReadStoredKey().IsEmpty()) << "the gateway does not know it";
    EXPECT_TRUE(window.IsVerifying());
    for (int tick = 1; tick <= W::kPolls; ++tick) {
        Poll(window, tick);
        if (tick == 1 || tick == W::kPolls) {
            CString expected;
            // The text shows the polls that remain, so the first tick shows 29 and the last one 0.
            expected.Format(W::kPolling, W::kPolls - tick);
            EXPECT_EQ(window.StatusText(), expected) << tick;
        }
    }
    // The check of the stored key comes first and is not a tick of the countdown: 1 plus 30.
    EXPECT_EQ(rig.gateway.RequestsOf("/taobao/auth.v1").size(), 31u);
    // The countdown's end (unless the window's own timer came first).
    if (window.StatusText() != CString(W::kFailed))
        window.SendMessage(WM_TIMER, W::TIMER_POLL, 0);
    // The last poll does not end the sign-in; that takes one more timer message. It also sets the
    // count back to 0, which leaves a later attempt with its full number of polls.
    ASSERT_TRUE(WaitFor([&] { return window.StatusText() == CString(W::kFailed); }));
    EXPECT_EQ(window.TickCount(), 0);
    EXPECT_FALSE(window.IsVerifying());
    EXPECT_FALSE(window.IsSignedIn());
    EXPECT_TRUE(window.LoginButton().IsWindowVisible());
    EXPECT_TRUE(rig.Main().GetShopAccount().IsEmpty());
    EXPECT_TRUE(rig.Opened().empty()) << "no browser for a stored key";
}

TEST(TBSignIn, NoKeyAndCancelShowsTheLoginButtonAndTheQuestionsText)
{
    ShopRig rig;
    // 2 is the Cancel button's result. It is set before the window opens, because the question
    // comes from the window's own check.
    ClientHarness::AnswerBoxesWith(2);
    W& window = rig.Open();
    ASSERT_TRUE(WaitFor([&] { return !window.IsVerifying(); }));
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(W::kAskLogin));
    EXPECT_EQ(boxes[0].iconKind, 96);
    EXPECT_EQ(boxes[0].buttonMode, 1);
    EXPECT_EQ(window.StatusText(), CString(W::kAskLogin));
    EXPECT_TRUE(window.LoginButton().IsWindowVisible());
    EXPECT_FALSE(window.IsSignedIn());
    // Cancel ends the attempt before a key is requested, so the gateway hears nothing.
    EXPECT_TRUE(rig.gateway.Requests().empty());
    // The answer is kept by the harness class and not by this rig, so it would carry over into the
    // next test; it is put back to OK.
    ClientHarness::AnswerBoxesWith(1);
}

TEST(TBSignIn, NoKeyAndOkOpensTheSignInAddressAndPollsUntilAuthorised)
{
    ShopRig rig;
    ClientHarness::AnswerBoxesWith(1);
    const std::string url = rig.gateway.Base() + "/login?ticket=1";
    rig.gateway.AnswerPath("/taobao/genkey.v1", R"({"errorcode":"","GenerateKeyResult":{"nbaccount":"NEW-KEY","url":")" +
                                                     url + R"("}})");
    // The first poll gets a "2", which means asking again, and the polls after it fall to the
    // authorised reply set next. This makes the sign-in take two polls.
    rig.gateway.AnswerPathInTurn("/taobao/auth.v1", {R"({"errorcode":"","AuthResult":{"errorcode":"2"}})"});
    rig.gateway.AnswerPath("/taobao/auth.v1", kAuthorised);
    W& window = rig.Open();
    ASSERT_TRUE(WaitFor([&] { return rig.Opened().size() == 1; }));
    EXPECT_EQ(rig.Opened()[0], CString(platform::Utf8ToWide(url)));
    // The new key is in memory as soon as the browser opens, before anyone has signed in, since
    // the polls that follow have to send it.
    EXPECT_EQ(rig.Main().GetShopAccount(), CString(u"NEW-KEY"));
    // The key request's worker must be finished first, so that the polls driven below are not
    // started beside it.
    ASSERT_TRUE(WaitFor([&] { return !window.WorkerRunning() && rig.gateway.RequestsOf("/taobao/genkey.v1").size() == 1; }));
    Poll(window, 1);
    Poll(window, 2);
    ASSERT_TRUE(WaitFor([&] { return window.IsSignedIn() != FALSE; }));
    EXPECT_EQ(ReadStoredKey(), CString(u"NEW-KEY"));
    EXPECT_TRUE(SignedInStatus(window.StatusText())) << platform::WideToUtf8(std::u16string(window.StatusText()));
    ClientHarness::TakeBoxes();
}

TEST(TBSignIn, ErrorAsksForANewLoginAndAReplyWithoutAuthResultStopsThePolls)
{
    {
        // Each half has its own scope, so the first window and its gateway are gone before the
        // second rig is made.
        ShopRig rig;
        WriteStoredKey(u"KEY-E");
        // The reply is the bare word and not JSON, yet it has a meaning of its own and is told
        // apart from unreadable text, which would only lead to another poll.
        rig.gateway.AnswerPath("/taobao/auth.v1", "Error");
        W& window = rig.Open();
        ASSERT_TRUE(WaitFor([&] { return window.StatusText() == CString(W::kLoginAgain); }));
        EXPECT_TRUE(window.LoginButton().IsWindowVisible());
        EXPECT_TRUE(ReadStoredKey().IsEmpty());
        EXPECT_EQ(rig.Main().GetShopAccount(), CString(u"KEY-E")) << "the key in memory stays";
        EXPECT_TRUE(window.IsVerifying()) << "the flags stay as they were";
    }
    {
        ShopRig rig;
        WriteStoredKey(u"KEY-F");
        rig.gateway.AnswerPath("/taobao/auth.v1", R"({"errorcode":""})");
        W& window = rig.Open();
        ASSERT_TRUE(WaitFor([&] { return rig.gateway.RequestsOf("/taobao/auth.v1").size() == 1 && !window.WorkerRunning(); }));
        // Gives a countdown the chance to start if one was coming; without this pause a tick count
        // of 0 would prove little.
        Settle();
        EXPECT_EQ(window.TickCount(), 0);
        EXPECT_TRUE(window.IsVerifying());
        EXPECT_FALSE(window.IsSignedIn());
        // A reply without a verdict says nothing about the key, so the key stays stored, unlike
        // after "Error" or an unknown key.
        EXPECT_EQ(ReadStoredKey(), CString(u"KEY-F"));
    }
}

TEST(TBSignIn, WithoutAGatewayNothingIsSentAndEveryGateEndsAtTheNote)
{
    ShopRig rig(false);
    W& window = rig.Open();
    ASSERT_TRUE(WaitFor([&] { return !window.IsVerifying(); }));
    EXPECT_EQ(window.StatusText(), CString(kNotConfigured));
    EXPECT_TRUE(window.LoginButton().IsWindowVisible());
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    // With no gateway the check for a ready shop answers 0, and the orders page below ends at the
    // same note, so no request is made on any of these ways in.
    EXPECT_EQ(window.CheckShopReady(1), 0);
    window.ShowPage(W::PAGE_ORDERS);
    EXPECT_EQ(window.StatusText(), CString(kNotConfigured));
    EXPECT_TRUE(rig.gateway.Requests().empty());
}

TEST(TBSignIn, PagesAndMenuEntriesFollowThePressAndRelease)
{
    ShopRig rig(false);
    W& window = rig.Open();
    Settle();
    // A press on one entry and a release on another does nothing.
    const CRect items = window.EntryRect(1);
    const CRect orders = window.EntryRect(2);
    // The press remembers its entry and the release compares with it, so letting go over another
    // entry cancels the choice. The position travels packed into one parameter, x first and y
    // second.
    window.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(items.CenterPoint().x, items.CenterPoint().y));
    window.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(orders.CenterPoint().x, orders.CenterPoint().y));
    EXPECT_EQ(window.CurrentPage(), W::PAGE_SHOP);
    window.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(orders.CenterPoint().x, orders.CenterPoint().y));
    window.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(orders.CenterPoint().x, orders.CenterPoint().y));
    EXPECT_EQ(window.CurrentPage(), W::PAGE_ORDERS);
    // Both sides are compared as pointers to the common base class, since VisiblePage does not
    // return a type of a certain page.
    EXPECT_EQ(window.VisiblePage(), static_cast<CWnd*>(window.OrdersPage()));
    // Page 4 (message 2364) and code 18 only repaint: the page stays.
    window.SendMessage(W::WM_SHOW_SHOP_PAGE, 4, 0);
    window.SendMessage(W::WM_SHOP_EVENT, 18, 0);
    EXPECT_EQ(window.VisiblePage(), static_cast<CWnd*>(window.OrdersPage()));
    // Code 17 does switch, to the refunds page, which shows that the message arrives and that code
    // 18 was left without effect by its value.
    window.SendMessage(W::WM_SHOP_EVENT, 17, 0);
    EXPECT_EQ(window.VisiblePage(), static_cast<CWnd*>(window.RefundsPage()));
}

// ---- the replies as steps ----

TEST(TBGatewayRead, TheKeyRequestsRepliesEndInTheirSteps)
{
    const CString address = u"http://gw/taobao/genkey.v1";
    struct Case {
        const char* name;
        const char16_t* reply;
        int code;
        const char16_t* status;
    };
    // Success needs both the account and the address; one without the other fails. An errorcode
    // given as a number fails without a text, while the string "-1" takes its text from "msg" and
    // an error-message takes it from "message".
    const Case cases[] = {
        {"not JSON", u"<html>", kCodeFailed, u""},
        {"errorcode a number", u"{\"errorcode\":-1}", kCodeFailed, u""},
        {"errorcode -1", u"{\"errorcode\":\"-1\",\"msg\":\"店铺未授权\"}", kCodeFailed, u"店铺未授权"},
        {"error-message", u"{\"error-message\":{\"message\":\"网关忙\"}}", kCodeFailed, u"网关忙"},
        {"no key result", u"{\"errorcode\":\"\"}", kCodeFailed, u""},
        {"no address", u"{\"GenerateKeyResult\":{\"nbaccount\":\"K\"}}", kCodeFailed, u""},
        {"key and address", u"{\"GenerateKeyResult\":{\"nbaccount\":\"K\",\"url\":\"http://x/y\"}}", kCodeNone, u""},
    };
    for (const Case& c : cases) {
        // The step carries its log lines back to the caller, so they can be searched here. The
        // search is for K with its quotes, since the bare letter could stand in some harmless
        // word.
        const SignInStep step = EvaluateKeyReply(address, c.reply);
        EXPECT_EQ(step.code, c.code) << c.name;
        EXPECT_EQ(step.status, CString(c.status)) << c.name;
        // No log line carries the key.
        for (INT_PTR i = 0; i < step.log.GetSize(); ++i)
            EXPECT_LT(step.log[i].Find(u"\"K\""), 0) << c.name;
    }
    const SignInStep ok = EvaluateKeyReply(address, u"{\"GenerateKeyResult\":{\"nbaccount\":\"K\",\"url\":\"http://x/y\"}}");
    EXPECT_EQ(ok.key, CString(u"K"));
    EXPECT_EQ(ok.url, CString(u"http://x/y"));
}

TEST(TBGatewayRead, ThePollsRepliesEndInTheirSteps)
{
    struct Case {
        const char* name;
        const char16_t* reply;
        int code;
        BOOL clearStored;
        BOOL evaluate;
    };
    // Two decisions are separate here. The stored key is dropped for "Error" and for a key the
    // gateway does not know, a verdict without an errorcode included. Only the string "0" asks for
    // the evaluation that signs in. An error-message merely polls again, whereas the key request
    // above fails on it.
    const Case cases[] = {
        {"Error", u"Error", kCodeLoginAgain, TRUE, FALSE},
        {"empty", u"", kCodePollAgain, FALSE, FALSE},
        {"not JSON", u"busy", kCodePollAgain, FALSE, FALSE},
        {"errorcode an object", u"{\"errorcode\":{}}", kCodeFailed, FALSE, FALSE},
        {"errorcode -1", u"{\"errorcode\":\"-1\",\"msg\":\"x\"}", kCodeFailed, FALSE, FALSE},
        {"error-message", u"{\"error-message\":{}}", kCodePollAgain, FALSE, FALSE},
        {"no AuthResult", u"{\"errorcode\":\"\"}", kCodeNone, FALSE, FALSE},
        {"unknown key", u"{\"AuthResult\":{\"errorcode\":\"-1\"}}", kCodePollAgain, TRUE, FALSE},
        {"no errorcode counts as unknown", u"{\"AuthResult\":{}}", kCodePollAgain, TRUE, FALSE},
        {"a number polls again", u"{\"AuthResult\":{\"errorcode\":0}}", kCodePollAgain, FALSE, FALSE},
        {"another value", u"{\"AuthResult\":{\"errorcode\":\"3\"}}", kCodePollAgain, FALSE, FALSE},
        {"authorised", kAuthorisedW, kCodeNone, FALSE, TRUE},
    };
    for (const Case& c : cases) {
        const SignInStep step = EvaluateAuthCheck(u"http://gw", c.reply);
        EXPECT_EQ(step.code, c.code) << c.name;
        EXPECT_EQ(step.clearStored, c.clearStored) << c.name;
        EXPECT_EQ(step.evaluate, c.evaluate) << c.name;
    }
    // The check only marks an authorised reply for evaluation; this second function turns it into
    // the sign-in. They also part ways on a reply without AuthResult, which is no step at all in
    // the check but a failure here.
    EXPECT_EQ(shopgw::EvaluateAuthReply(kAuthorisedW).code, kCodeSignedIn);
    EXPECT_EQ(shopgw::EvaluateAuthReply(u"{\"errorcode\":\"\"}").code, kCodeFailed);
    EXPECT_EQ(shopgw::EvaluateAuthReply(u"{\"error-message\":{}}").code, kCodePollAgain);
}

TEST(TBGatewayRead, APagesReplyReadsAsItsKind)
{
    EXPECT_EQ(ReadPageReply(u"", "r").kind, PageReplyKind::Empty);
    EXPECT_EQ(ReadPageReply(u"oops", "r").kind, PageReplyKind::NotJson);
    EXPECT_EQ(ReadPageReply(u"{\"rst\":-99}", "r").kind, PageReplyKind::Expired);
    // The error code is a number in this reply and is still handed on as text, so callers compare
    // strings whichever form the gateway used.
    const PageReply error = ReadPageReply(u"{\"error-message\":{\"code\":-1,\"message\":\"m\"}}", "r");
    EXPECT_EQ(error.kind, PageReplyKind::MarketError);
    EXPECT_EQ(error.errorCode, CString(u"-1"));
    EXPECT_EQ(error.errorMessage, CString(u"m"));
    const PageReply ok = ReadPageReply(u"{\"r\":{\"n\":1}}", "r");
    EXPECT_EQ(ok.kind, PageReplyKind::Response);
    EXPECT_TRUE(ok.response.isObject());
    // JSON without the named member is not an error kind; it shows only as a null response, which
    // the caller has to test before using it.
    EXPECT_TRUE(ReadPageReply(u"{\"other\":1}", "r").response.isNull());
    // A reply for the log keeps no key nor session.
    const CString logged = ForLog(u"{\"nbaccount\":\"SECRET1\",\"sessionkey\":\"SECRET2\",\"nick\":\"n\"}");
    EXPECT_LT(logged.Find(u"SECRET1"), 0);
    EXPECT_LT(logged.Find(u"SECRET2"), 0);
    EXPECT_GE(logged.Find(u"\"nick\":\"n\""), 0);
}

} // namespace
} // namespace oxa::test
