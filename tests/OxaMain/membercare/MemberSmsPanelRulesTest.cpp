// The member SMS panel's rules without a window: the text handed over, the
// channels' captions and the wrapping of a text into lines.
#include "sms/MsgPanelRules.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

namespace {

std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

TEST(MemberSmsPanelRules, TheTextHandedOver)
{
    const struct {
        const char16_t* templ;
        const char16_t* signature;
        int channel;
        const char16_t* text;
    } cases[] = {
        {u"", u"", msgpanel::kDedicated, u""},
        {u"0123456789", u"小店", msgpanel::kDedicated, u"0123456789 (小店)"},
        // Blanks round a signature go; a blank signature is none.
        {u"生日快乐，到店有礼", u"  小店 ", msgpanel::kDedicated, u"生日快乐，到店有礼 (小店)"},
        {u"生日快乐，到店有礼", u"   ", msgpanel::kDedicated, u"生日快乐，到店有礼"},
        // The ordinary channel takes the bare template.
        {u"生日快乐，到店有礼", u"小店", msgpanel::kOrdinary, u"生日快乐，到店有礼"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(msgpanel::MessageToSend(c.templ, c.signature, c.channel), CString(c.text)) << U8(c.templ);
    // Ten characters and 小店: fifteen, one part.
    EXPECT_EQ(msgpanel::MessageToSend(u"0123456789", u"小店", msgpanel::kDedicated).GetLength(), 15);
}

TEST(MemberSmsPanelRules, CaptionsOfTheChannels)
{
    EXPECT_EQ(CString(msgpanel::CaptionsOf(msgpanel::kDedicated).price), CString(u"(每条0.11~0.15元,发送成功率99.9%)"));
    EXPECT_EQ(CString(msgpanel::CaptionsOf(msgpanel::kOrdinary).hint),
              CString(u"提示：普通短信通道，按发送按钮后可以修改短信内容"));
    EXPECT_EQ(msgpanel::CountCaption(u"120"), CString(u"120条"));
    EXPECT_EQ(msgpanel::CountCaption(u" "), CString(u" 条"));
}

TEST(MemberSmsPanelRules, WrapsByTheWidestCharacter)
{
    struct Case {
        const char* what;
        int length;
        msgpanel::WrapMetrics metrics;
        std::vector<int> lengths; // of the lines drawn
        bool rest;                // the last line holds the rest
    };
    const Case cases[] = {
        {"empty", 0, {236, 124, 12, 15}, {}, false},
        // 236 / 12 = 19 a line, 124 / 17 = 7 lines.
        {"two lines", 30, {236, 124, 12, 15}, {19, 11}, false},
        {"exactly full", 133, {236, 124, 12, 15}, {19, 19, 19, 19, 19, 19, 19}, false},
        {"cut", 200, {236, 124, 12, 15}, {19, 19, 19, 19, 19, 19, 86}, true},
        // Unknown metrics: 50 characters a line, 15 pixels high.
        {"unknown", 120, {236, 34, 0, 0}, {50, 70}, true},
        {"too low", 10, {236, 10, 12, 15}, {}, false},
    };
    for (const Case& c : cases) {
        const auto lines = msgpanel::WrapText(CString(u'字', c.length), c.metrics);
        std::vector<int> lengths;
        for (const auto& line : lines)
            lengths.push_back(line.strText.GetLength());
        EXPECT_EQ(lengths, c.lengths) << c.what;
        EXPECT_EQ(!lines.empty() && lines.back().bRest, c.rest) << c.what;
    }
    // Lines stand four pixels apart beyond the line height.
    const auto lines = msgpanel::WrapText(CString(u'字', 40), {236, 124, 12, 15});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].nTop, 19);
    EXPECT_EQ(lines[2].nTop, 38);
}

} // namespace
