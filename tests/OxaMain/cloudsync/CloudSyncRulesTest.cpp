// The cloud-sync page's rules without a window: the failure texts, one run of
// the worker over scripted steps, the layout and the switch's value.
#include "SyncReplies.h"

#include "cloud/CloudSyncRules.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using namespace cloudsync;
using oxa::test::Reply;
using oxa::test::Text;

// Exercises the sync rules with no window or service behind them. The run tests fill a
// ScriptedRun, whose callbacks hand scripted answers to RunSync and record what it asked for; the
// outcome and the records are then checked together. The order matters: the script must be
// complete before Go, which uses up the poll answers. The other tests call the text, layout and
// switch rules directly with fixed values. Texts are mostly compared as UTF-8, so that a mismatch
// prints readably.
std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// Builds the expected text from the format constant instead of a literal, so the tests fix which
// messages are wrapped and not the wording around them.
CString Wrapped(const char16_t* reason)
{
    CString text;
    text.Format(kRefusedFormat, reason);
    return text;
}

TEST(CloudSyncPage, TheErrorRuleAsATable)
{
    // The start flag decides only when there is no message and rst is not -1: a start then gives
    // the network text, a poll gives an empty one. With rst -1 the message is wrapped even when
    // empty, unless it is Chinese.
    const struct {
        const char16_t* msg;
        int rst;
        bool start;
        CString expected;
    } cases[] = {
        {u"sync refused", -1, true, Wrapped(u"sync refused")},
        {u"  sync refused", -1, false, Wrapped(u"sync refused")}, // trimmed on the left first
        {u"9 rows", -1, true, Wrapped(u"9 rows")},
        {u"同步服务拒绝", -1, true, u"同步服务拒绝"},               // a Chinese message stays
        {u"", -1, true, Wrapped(u"")},
        {u"", -1, false, Wrapped(u"")},
        {u"", 0, true, kNetworkDown},
        {u"", -99, true, kNetworkDown}, // another code without a message: the network text too
        {u"", 3, true, kNetworkDown},
        {u"", 0, false, u""},           // a silent poll failure: polled again
        {u"", -99, false, u""},
        {u"busy", 0, false, u"busy"},
        {u" busy", 2, true, u" busy"}, // only rst -1 trims and wraps
    };
    // The rows have no names, so the message, the code and the origin are streamed to tell which
    // one failed.
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(FailureText(c.msg, c.rst, c.start)), Utf8(c.expected))
            << Utf8(c.msg) << " rst " << c.rst << (c.start ? " start" : " poll");
}

// Steps that answer from a script and record what the run did.
struct ScriptedRun {
    // The three defaults describe a run in which nothing goes wrong; a test changes only what it
    // is about.
    BOOL oldTables = TRUE;
    BOOL uploaded = TRUE;
    BOOL started = TRUE;
    // Left unset, this is a null value without a task id, so a default run goes from the start to
    // the download and needs no poll answers.
    Json::Value startReply;
    // Taken from the front, one per poll: first what the step returns, then the reply it fills in.
    std::deque<std::pair<BOOL, Json::Value>> polls;
    // One list for the working steps and the texts shown, so that their order against each other
    // can be checked. Progress and pauses are kept apart and do not appear in it.
    std::vector<std::string> log;
    std::vector<int> progress;
    int pauses = 0;

    // Serves one run per object: the poll answers are consumed, and the log, the progress and the
    // pauses are not reset.
    SyncOutcome Go()
    {
        SyncSteps steps;
        steps.hasOldStockTables = [this] { return oldTables; };
        steps.uploadPictures = [this] {
            log.push_back("upload");
            return uploaded;
        };
        steps.deleteRemovedPictures = [this] { log.push_back("delete"); };
        steps.downloadPictures = [this] { log.push_back("download"); };
        steps.start = [this](Json::Value& reply) {
            log.push_back("start");
            reply = startReply;
            return started;
        };
        steps.poll = [this](const CString& id, Json::Value& reply) {
            log.push_back("poll " + Utf8(id));
            // front() on an empty deque is undefined, so an extra poll is reported and answered
            // here. FALSE with a null reply counts as a silent failure, so the run still ends at
            // its bound instead of looping on.
            if (polls.empty()) {
                ADD_FAILURE() << "polled past the script";
                reply = Json::Value();
                return FALSE;
            }
            // Binds to a copy of the pair, which has to be made before pop_front destroys the
            // element.
            auto [ok, answer] = polls.front();
            polls.pop_front();
            reply = answer;
            return ok;
        };
        // Checks the requested length but does not sleep, so runs with many polls take no real
        // time.
        steps.pause = [this](unsigned ms) {
            EXPECT_EQ(ms, kPollPauseMs);
            ++pauses;
        };
        steps.status = [this](const CString& text) { log.push_back("status " + Utf8(text)); };
        steps.remark = [this](const CString& text) { log.push_back("remark " + Utf8(text)); };
        steps.progress = [this](int n) { progress.push_back(n); };
        return RunSync(steps);
    }
};

TEST(CloudSyncPage, AStartWithoutATaskIdIsNotPolled)
{
    // Two ways to lack a task id: a null reply, and an object that holds only a remark. Both count
    // as success, and the remark is not shown.
    for (const Json::Value& reply : {Json::Value(), Reply({{"remark", Text(u"无任务")}})}) {
        ScriptedRun run;
        run.startReply = reply;
        const SyncOutcome outcome = run.Go();
        EXPECT_TRUE(outcome.bSucceeded);
        EXPECT_FALSE(outcome.bRestart);
        EXPECT_EQ(run.log, (std::vector<std::string>{"upload", "delete", "start", "download"}))
            << "no poll and no remark";
        EXPECT_EQ(run.pauses, 0);
    }
}

TEST(CloudSyncPage, AFirstPollOfOneHundredEndsWithoutAPause)
{
    ScriptedRun run;
    run.startReply = Reply({{"task_id", Text(u"T-1")}, {"remark", Text(u"共 3 张表")}});
    run.polls = {{TRUE, Reply({{"prog", 100}})}};
    const SyncOutcome outcome = run.Go();
    EXPECT_TRUE(outcome.bSucceeded);
    EXPECT_EQ(run.pauses, 0);
    // The start's remark comes before the first poll, and the pictures are downloaded only once
    // the task is done.
    EXPECT_EQ(run.log, (std::vector<std::string>{"upload", "delete", "start", "remark 共 3 张表", "poll T-1", "download"}));
    EXPECT_EQ(run.progress, (std::vector<int>{0, 100}));
}

TEST(CloudSyncPage, PollsOnceASecondUntilDoneAndSilentFailuresAreBounded)
{
    {
        ScriptedRun run; // progress with a silent failure between: the count starts again after a success
        run.startReply = Reply({{"task_id", Text(u"T-2")}});
        run.polls = {{TRUE, Reply({{"prog", 30}})}, {FALSE, Json::Value()},       {TRUE, Json::Value()},
                     {TRUE, Reply({{"prog", 60}})}, {TRUE, Reply({{"prog", 140}})}};
        const SyncOutcome outcome = run.Go();
        EXPECT_TRUE(outcome.bSucceeded);
        // Five polls make four pauses, since the last one ends the run. The failed poll and the
        // successful one without "prog" are paused after as well, but add nothing to the progress.
        EXPECT_EQ(run.pauses, 4);
        EXPECT_EQ(run.progress, (std::vector<int>{0, 30, 60, 100})) << "above 100 ends the task, shown as 100";
    }
    {
        ScriptedRun run; // a service that fails every poll without a word gives up after the bound
        run.startReply = Reply({{"task_id", Text(u"T-3")}});
        run.polls.push_back({TRUE, Reply({{"prog", 10}})});
        // With a bound of N the script holds N + 1 polls, the first with progress. An empty script
        // at the end shows that the run did not give up early, and the check in the poll step that
        // it did not go on too long.
        for (int i = 0; i < kSilentPollLimit; ++i)
            run.polls.push_back({FALSE, Reply({{"rst", 0}})});
        const SyncOutcome outcome = run.Go();
        EXPECT_FALSE(outcome.bSucceeded);
        EXPECT_EQ(Utf8(outcome.strText), Utf8(kNetworkDown));
        EXPECT_TRUE(run.polls.empty());
        EXPECT_EQ(run.pauses, kSilentPollLimit) << "one after the progress, one after each failure but the last";
        EXPECT_EQ(run.log.back(), "poll T-3") << "no cloud pictures after a failure";
    }
}

TEST(CloudSyncPage, FailuresEndTheRunWithTheirText)
{
    {
        ScriptedRun run; // a refused start: nothing polled
        run.started = FALSE;
        run.startReply = Reply({{"rst", -1}, {"msg", Text(u"cloud is closed")}});
        const SyncOutcome outcome = run.Go();
        EXPECT_FALSE(outcome.bSucceeded);
        EXPECT_EQ(Utf8(outcome.strText), Utf8(Wrapped(u"cloud is closed")));
        EXPECT_EQ(run.log.back(), "start");
    }
    {
        ScriptedRun run; // a poll failing with a message after some progress
        run.startReply = Reply({{"task_id", Text(u"T-4")}});
        // A failure with a message ends the run at once, without counting towards the silent
        // bound. With rst -2 the text is passed on unwrapped.
        run.polls = {{TRUE, Reply({{"prog", 40}})}, {FALSE, Reply({{"rst", -2}, {"msg", Text(u"任务中断")}})}};
        const SyncOutcome outcome = run.Go();
        EXPECT_FALSE(outcome.bSucceeded);
        EXPECT_EQ(Utf8(outcome.strText), "任务中断");
        EXPECT_EQ(run.log.back(), "poll T-4");
    }
    {
        ScriptedRun run; // a failed picture upload is told and the run goes on; missing tables ask for the restart
        run.oldTables = FALSE;
        run.uploaded = FALSE;
        const SyncOutcome outcome = run.Go();
        EXPECT_TRUE(outcome.bSucceeded);
        EXPECT_TRUE(outcome.bRestart);
        // The removed pictures are deleted even though the upload failed, and the status text
        // follows only after that.
        EXPECT_EQ(run.log, (std::vector<std::string>{"upload", "delete", "status 上传图片失败...", "start", "download"}));
    }
}

TEST(CloudSyncPage, TheLayoutMovesLeftBy110WithoutTheBindButton)
{
    // In these cases the button needs a first value of 0 and a second above 0; with 1 first, even
    // a 3 does not bring it.
    EXPECT_TRUE(BindOffered(0, 1));
    EXPECT_FALSE(BindOffered(1, 3));
    EXPECT_FALSE(BindOffered(0, 0));
    EXPECT_FALSE(BindOffered(0, -1));

    const PageLayout with = LayoutPage(870, 500, 5, true);
    const PageLayout without = LayoutPage(870, 500, 5, false);
    EXPECT_EQ(with.x0, 100);
    EXPECT_EQ(with.y0, 100);
    // Both buttons are 146 square and measured from x0 = 100: bind at 100 + 23, incremental at 100
    // + 255. Without the bind button incremental starts at 355 - 110 = 245.
    EXPECT_EQ(with.incremental, CRect(355, 170, 501, 316));
    EXPECT_EQ(with.bind, CRect(123, 170, 269, 316));
    for (auto member : {&PageLayout::incremental, &PageLayout::reports, &PageLayout::forced, &PageLayout::autoSync}) {
        EXPECT_EQ((without.*member).left, (with.*member).left - 110);
        EXPECT_EQ((without.*member).Width(), (with.*member).Width());
    }
    for (auto member : {&PageLayout::lastSync, &PageLayout::chat, &PageLayout::guide, &PageLayout::progress})
        EXPECT_EQ(without.*member, with.*member) << "the header and the bottom line stay";
    EXPECT_EQ(with.guide, CRect(505, 97, 520, 112)) << "five characters of the net id: x0 + 405";
    // An empty net id places the guide at x0 + 600, further right than five characters do.
    EXPECT_EQ(LayoutPage(870, 500, 0, true).guide.left, 700);
    // The bar fills the bottom 18 pixels across the whole width, and the status line ends 8 pixels
    // above it, at 474.
    EXPECT_EQ(with.progress, CRect(0, 482, 870, 500));
    EXPECT_EQ(with.status, CRect(79, 450, 870, 474));

    const std::u16string netId = u"123ab";
    std::vector<int> digits;
    for (char16_t ch : netId)
        digits.push_back(DigitIndex(ch));
    // Characters that are not digits share index 0 with "0" itself.
    EXPECT_EQ(digits, (std::vector<int>{1, 2, 3, 0, 0}));
}

TEST(CloudSyncPage, TheSwitchIsOnUnlessZero)
{
    // The value is compared as text after trimming: " 0 " is off, but "00" is on although its
    // number is zero. An empty value counts as on.
    const struct {
        const char16_t* value;
        bool on;
    } cases[] = {{u"1", true}, {u"", true}, {u"yes", true}, {u"0", false}, {u" 0 ", false}, {u"00", true}};
    for (const auto& c : cases)
        EXPECT_EQ(AutoSyncOn(c.value), c.on) << Utf8(c.value);
}

} // namespace
