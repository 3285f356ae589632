// An operator's mood line and head picture, and the search history.
#include "UsersRig.h"

namespace oxa::test {
namespace {

// An operator without a mood reads as the placeholder, while an unknown operator gives empty text.
TEST_P(LegacyUsers, TheMoodPlaceholderIsShownButNeverStored)
{
    AddOperator(10, u"amy", u"pw");
    EXPECT_EQ(bll.GetUserEmotion(store.db(), u"amy"), CString(u"点击设置心情"));
    EXPECT_EQ(bll.GetUserEmotion(store.db(), u"nobody"), CString());
    bll.SaveUserEmotion(store.db(), u"amy", u"点击设置心情");
    // Still 1: saving the placeholder leaves the row unmarked for sending. Only the real mood
    // further down brings IsSend to 0.
    EXPECT_EQ(store.Scalar(u"SELECT IsSend FROM User WHERE ID = 10"), 1);
    EXPECT_EQ(store.ScalarText(u"SELECT Emotion FROM User WHERE ID = 10"), CString());
    bll.SaveUserEmotion(store.db(), u"amy", u"it's 100% fine");
    EXPECT_EQ(bll.GetUserEmotion(store.db(), u"amy"), CString(u"it's 100% fine"));
    EXPECT_EQ(store.Scalar(u"SELECT IsSend FROM User WHERE ID = 10"), 0);
}

// Reading keeps the stored path from its lower-case "skin" on and puts this program's folder in
// front: D:\Old\Bin\skin2\head.png becomes skin2\head.png below that folder. Without such a match
// the whole stored text is appended, so an empty column gives the folder alone.
TEST_P(LegacyUsers, HeadPicturesPointIntoThisProgramsSkinFolders)
{
    AddOperator(10, u"amy", u"pw");
    struct Case {
        const char* what;
        CString stored;
        CString shown;
    } shown[] = {
        {"another program folder", u"D:\\Old\\Bin\\skin2\\head.png", programFolder + u"skin2\\head.png"},
        {"no lower-case skin", u"Skin2\\head.png", programFolder + u"Skin2\\head.png"},
        {"nothing stored", u"", programFolder},
    };
    for (const Case& c : shown) {
        store.Exec(CString(u"UPDATE User SET HeadPic = '") + c.stored + u"' WHERE ID = 10");
        EXPECT_EQ(bll.GetHeadPic(store.db(), u"amy"), c.shown) << c.what;
    }
    EXPECT_EQ(bll.GetHeadPic(store.db(), u"nobody"), CString());

    struct Saved {
        const char* what;
        CString path;
        CString stored;
    } saved[] = {
        {"inside the program folder", programFolder + u"skin\\head\\1.png", u"skin\\head\\1.png"},
        {"elsewhere", u"E:\\Pictures\\me.png", u"E:\\Pictures\\me.png"},
        {"an empty path changes nothing", u"", u"E:\\Pictures\\me.png"},
    };
    // The order matters: the empty path is expected to leave what the second case stored. A path
    // inside the program folder is stored without that folder, so it still holds when the program
    // moves.
    for (const Saved& c : saved) {
        bll.SaveHeadPic(store.db(), u"amy", c.path);
        EXPECT_EQ(store.ScalarText(u"SELECT HeadPic FROM User WHERE ID = 10"), c.stored) << c.what;
    }
    EXPECT_EQ(store.Scalar(u"SELECT IsSend FROM User WHERE ID = 10"), 0);
}

TEST_P(LegacyUsers, SearchHistoryCountsHitsAndMatchesTheTextLiterally)
{
    // Repeated saves of one keyword raise Hits in a single row; the empty keyword is not stored at
    // all.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bll.SaveSearchHistory(store.db(), u"苹果"), 0);
    EXPECT_EQ(bll.SaveSearchHistory(store.db(), u""), 0);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM SearchHistory"), 1);
    EXPECT_EQ(store.Scalar(u"SELECT Hits FROM SearchHistory WHERE Keyword = '苹果'"), 3);

    // Twelve keywords holding "ab", with hits 1 to 12; and two that tell wildcards from text.
    for (int i = 1; i <= 12; ++i) {
        CString keyword;
        keyword.Format(u"k%02dAB", i);
        for (int hit = 0; hit < i; ++hit)
            bll.SaveSearchHistory(store.db(), keyword);
    }
    // Read as a LIKE pattern, 0%_ would also match "500 off" and 0_ would match both; taken
    // literally, they match one and none.
    bll.SaveSearchHistory(store.db(), u"50%_off");
    bll.SaveSearchHistory(store.db(), u"500 off");

    struct Case {
        const char16_t* text;
        int count;
        std::vector<std::string> first;  // at most three of the keywords given back, in order
        int rows;
    } cases[] = {
        {u"ab", 12, {"k12AB", "k11AB", "k10AB"}, 10},
        {u"0%_", 1, {"50%_off"}, 1},
        {u"0_", 0, {}, 0},
        {u"", 15, {"k12AB", "k11AB", "k10AB"}, 10},
    };
    for (const Case& c : cases) {
        int count = -1;
        CppSQLite3Query q = bll.GetTop10SearchHistory(store.db(), c.text, count);
        // The count covers all matches while the query stops at ten rows: empty text matches the
        // 12 keywords, 苹果 and the two others, 15 in all, of which 10 come back, highest hits
        // first.
        EXPECT_EQ(count, c.count) << Narrow(c.text);
        std::vector<std::string> got;
        int rows = 0;
        for (; !q.eof(); q.nextRow(), ++rows)
            if (got.size() < 3)
                got.push_back(Narrow(q.getStringField(u"Keyword")));
        EXPECT_EQ(got, c.first) << Narrow(c.text);
        EXPECT_EQ(rows, c.rows) << Narrow(c.text);
    }
    EXPECT_TRUE(boxes.texts().empty());

    store.Exec(u"DROP TABLE SearchHistory");
    int count = -1;
    EXPECT_TRUE(bll.GetTop10SearchHistory(store.db(), u"a", count).eof());
    // The answer is 0 in success and failure alike; the box shown is what tells them apart.
    EXPECT_EQ(bll.SaveSearchHistory(store.db(), u"a"), 0);
    const std::vector<CString> shown = boxes.texts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_GE(shown[0].Find(u"SearchHistory"), 0) << Narrow(shown[0]);
}

} // namespace
} // namespace oxa::test
