// The feedback panel: what counts as a title and a description, the saved
// account of the operator (by its operator field, not anywhere in the entry),
// and a post: its author, its fields cleared, the forum's refusal told.
#include "AppCentreRig.h"

#include "appcentre/ADV_Top_Register_Login.h"
#include "appcentre/FeedbackRules.h"
#include "client/MVGetJsonData.h"
#include "client/ProtectedText.h"

#include <memory>

namespace oxa::test {
namespace {

TEST(FeedbackRules, LengthsAndHints)
{
    // Typed turns a field that still holds its hint into empty text and leaves other text alone.
    EXPECT_TRUE(feedback::Typed(feedback::kTitleHint, feedback::kTitleHint).IsEmpty());
    EXPECT_EQ(U8(feedback::Typed(u"问题", feedback::kTitleHint)), "问题");
    EXPECT_FALSE(feedback::TitleAccepted(u""));
    // The limits count characters, not UTF-8 bytes: 80 of these take 240 bytes and still pass, and
    // 81 fail.
    EXPECT_TRUE(feedback::TitleAccepted(CString(u'题', 80)));
    EXPECT_FALSE(feedback::TitleAccepted(CString(u'题', 81)));
    struct Case {
        int length;
        bool accepted;
    };
    for (const Case& c : {Case{0, false}, Case{4, false}, Case{5, true}, Case{1024, true}, Case{1025, false}})
        EXPECT_EQ(feedback::DescriptionAccepted(CString(u'字', c.length)), c.accepted) << c.length;
    // An untouched description is empty after Typed, so it is refused however long the hint is.
    EXPECT_FALSE(feedback::DescriptionAccepted(feedback::Typed(feedback::kDescriptionHint, feedback::kDescriptionHint)));
}

TEST(FeedbackRules, TheOperatorsOwnEntryIsTaken)
{
    // Entries are parted by semicolons and their fields by bars: account, protected password,
    // operator, then a number. The first operator, 张老板, contains 老板, so a plain text search would
    // wrongly stop there. The third matches exactly too, but the second comes earlier and wins.
    const CString saved = u"other|" + protected_text::Protect(u"p0") + u"|张老板|2;mine|" +
                          protected_text::Protect(u"p1") + u"|老板|1;late|" + protected_text::Protect(u"p2") +
                          u"|老板|3";
    CString account = u"kept";
    CString password = u"kept";
    EXPECT_TRUE(feedback::PickSavedAccount(saved, u"老板", account, password));
    EXPECT_EQ(U8(account), "mine") << "not the first entry holding the name somewhere";
    EXPECT_EQ(U8(password), "p1");
    // The old value is put back to show that a failed search leaves the account untouched.
    account = u"kept";
    EXPECT_FALSE(feedback::PickSavedAccount(saved, u"店员", account, password));
    EXPECT_EQ(U8(account), "kept");
    EXPECT_FALSE(feedback::PickSavedAccount(u"", u"老板", account, password));
    // An entry with too few fields is simply no match.
    EXPECT_FALSE(feedback::PickSavedAccount(u"x|y", u"老板", account, password));
}

// Replaces the panel's posting, nick lookup and sign-in, while OnPost and its checks run as they
// are. Each post is kept as author, password, subject and message joined by bars.
class TestFeedback : public CADV_Top_Register_Login {
public:
    std::string answer = R"({"type":"success","url":"http://forum/t/1"})";
    std::vector<std::string> posts;
    int signIns = 0;

protected:
    CString PostThread(const CString& strAuthor, const CString& strPassword, const CString& strSubject,
                       const CString& strMessage) override
    {
        posts.push_back(U8(strAuthor + u"|" + strPassword + u"|" + strSubject + u"|" + strMessage));
        return W(answer);
    }
    // Only "mine" has a nick, so a post by 小店 shows that the account was looked up first.
    CString QueryNick(const CString& strAccount) override { return strAccount == u"mine" ? u"小店" : CString(); }
    BOOL SignIn(CString&, CString&) override
    {
        ++signIns;
        return FALSE;
    }
};

class FeedbackPanel : public AppCentreRig {
protected:
    void SetUp() override
    {
        AppCentreRig::SetUp();
        m_host = CreateWindowExW(0, u"#32770", u"", WS_POPUP, 0, 0, 300, 500, nullptr, nullptr, nullptr, nullptr);
        panel = std::make_unique<TestFeedback>();
        ASSERT_TRUE(panel->Create(CADV_Top_Register_Login::IDD, CWnd::FromHandle(m_host)));
        panel->MoveWindow(0, 0, 268, 480, TRUE);
        Settle();
    }
    void TearDown() override
    {
        // The panel's window goes while its object still exists, then the object, then the host
        // window, and the rig last.
        panel->DestroyWindow();
        panel.reset();
        ::DestroyWindow(m_host);
        AppCentreRig::TearDown();
    }
    void Save(const CString& value)
    {
        CString unused;
        // ASSERT_TRUE leaves only this helper, so after a failed save the test is marked failed
        // but runs on.
        ASSERT_TRUE(CMVGetJsonData().AccessKeyValue(1, u"OnlineUser", value, u"保存云平台账号", unused));
    }
    CString Text(CWnd& edit)
    {
        CString text;
        edit.GetWindowText(text);
        return text;
    }
    HWND m_host = nullptr;
    std::unique_ptr<TestFeedback> panel;
};

TEST_F(FeedbackPanel, AQuestionIsCheckedThenPostedUnderTheNick)
{
    // The hints are no title.
    panel->OnPost();
    // Both fields are untouched here, yet the title is the one reported, since it is checked
    // first.
    EXPECT_EQ(U8(panel->m_strLastTip), "请正确填写标题，80个字符以内!");
    EXPECT_EQ(panel->m_nLastTipControl, CADV_Top_Register_Login::IDC_TITLE);
    panel->m_edtTitle.SetWindowText(u"库存不对");
    // Four characters, one below the least that a description needs.
    panel->m_edtDescription.SetWindowText(u"四个字啊");
    panel->OnPost();
    EXPECT_EQ(U8(panel->m_strLastTip), "请正确填写问题内容，5~1024个字符!");
    EXPECT_EQ(panel->m_nLastTipControl, CADV_Top_Register_Login::IDC_DESCRIPTION);
    EXPECT_TRUE(panel->posts.empty());

    // No saved account: the sign-in, cancelled, and nothing posted.
    panel->m_edtDescription.SetWindowText(u"盘点后数量对不上");
    panel->OnPost();
    EXPECT_EQ(panel->signIns, 1);
    EXPECT_TRUE(panel->posts.empty());
    EXPECT_TRUE(panel->m_btnPost.IsWindowEnabled());

    // The operator's saved account posts under its nick; the fields are emptied, nothing is shown.
    h.Main().m_strUserName = u"老板";
    Save(u"other|" + protected_text::Protect(u"p0") + u"|张老板|2;mine|" + protected_text::Protect(u"p1") + u"|老板|1");
    panel->OnPost();
    // The nick stands in place of the account, and the password arrives unprotected.
    EXPECT_EQ(panel->posts, std::vector<std::string>{"小店|p1|库存不对|盘点后数量对不上"});
    EXPECT_TRUE(Boxes().empty());
    // An emptied field may read as empty or as its hint; both count.
    EXPECT_TRUE(Text(panel->m_edtTitle).IsEmpty() || Text(panel->m_edtTitle) == feedback::kTitleHint);
    EXPECT_TRUE(Text(panel->m_edtDescription).IsEmpty() || Text(panel->m_edtDescription) == feedback::kDescriptionHint);

    // The forum's refusal is told, and the texts stay.
    panel->answer = R"({"type":"error","msg":"标题重复"})";
    panel->m_edtTitle.SetWindowText(u"库存不对");
    panel->m_edtDescription.SetWindowText(u"盘点后数量对不上");
    panel->OnPost();
    // The reply's msg is appended to the fixed text.
    EXPECT_EQ(Boxes(), std::vector<std::string>{"你的问题提交失败！标题重复"});
    EXPECT_EQ(U8(Text(panel->m_edtTitle)), "库存不对");
    EXPECT_TRUE(panel->m_btnPost.IsWindowEnabled());
}

} // namespace
} // namespace oxa::test
