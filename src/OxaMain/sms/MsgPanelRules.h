// The member SMS panel's rules as plain values: the text the panel hands to
// its host, the channels' captions, the count label and the wrapping of a text
// into a rectangle's lines.
#pragma once

#include <platform/CString.h>

#include <functional>
#include <vector>

namespace msgpanel {

// The panel's two channels; only the dedicated one is ever offered.
inline constexpr int kDedicated = 1;
inline constexpr int kOrdinary = 0;

// The text handed over on a press of "发送": the dedicated channel adds a
// signature given (trimmed) as "%s (%s)", the ordinary one takes the bare template.
CString MessageToSend(const CString& strTemplate, const CString& strSignature, int nChannel);

struct ChannelCaptions {
    const char16_t* price;
    const char16_t* hint;
};
ChannelCaptions CaptionsOf(int nChannel);
// The price caption the panel shows before a channel was chosen.
inline constexpr const char16_t* kInitialPrice = u"(每条0.11~0.15元，发送成功率99.9%)";

// The count field: the count text followed by "条" (a blank count stays blank).
CString CountCaption(const CString& strCount);

// A text laid out for a rectangle: characters per line from the widest
// character, lines that fit from the line height plus two. Each line holds one
// line's worth of characters; the last one that fits holds the whole rest (the
// painter cuts it with an ellipsis). An empty text has no line.
struct WrapMetrics {
    int nWidth = 0;
    int nHeight = 0;
    int nWidestChar = 0; // 0 or less: unknown (50 characters a line)
    int nLineHeight = 0; // 0 or less: unknown (15)
};
struct WrappedLine {
    CString strText;
    int nTop = 0; // from the rectangle's top
    bool bRest = false; // the rest of the text, cut by the painter
};
std::vector<WrappedLine> WrapText(const CString& strText, const WrapMetrics& metrics);

// The ordinary send as the main window does it ("短信群发" with the recipients
// joined by ";" and the text, on its ordinary channel). The shell installs it;
// without one the page is only opened by its title.
using BroadcastOpener = std::function<void(const CString& strRecipients, const CString& strText)>;
void SetBroadcastOpener(BroadcastOpener opener);
void OpenBroadcast(const CString& strRecipients, const CString& strText);

} // namespace msgpanel
