/*
 * Works out the SMS panel's texts, captions and line layout, and passes a broadcast on to whoever
 * opens it. The text, caption and wrapping functions depend on their arguments alone; the caller
 * measures the font and draws the lines it gets back. The one shared state is the installed
 * opener, guarded by a mutex.
 */
#include "sms/MsgPanelRules.h"

#include "host/MainHost.h"

#include <mutex>
#include <utility>

namespace msgpanel {
namespace {

constexpr int kDefaultCharsPerLine = 50;
constexpr int kDefaultLineHeight = 15;
constexpr int kLineGap = 4;

std::mutex g_openerLock;
BroadcastOpener g_opener;

} // namespace

CString MessageToSend(const CString& strTemplate, const CString& strSignature, int nChannel)
{
    CString signature = strSignature;
    signature.Trim();
    // Blanks alone count as no signature. On the dedicated channel "Hi" with " Shop " gives "Hi
    // (Shop)".
    if (nChannel != kDedicated || signature.IsEmpty())
        return strTemplate;
    CString text;
    text.Format(u"%s (%s)", strTemplate.GetString(), signature.GetString());
    return text;
}

ChannelCaptions CaptionsOf(int nChannel)
{
    if (nChannel == kDedicated)
        return {u"(每条0.11~0.15元,发送成功率99.9%)", u"提示：专用短信通道，短信内容不能修改，如要修改请提交审核"};
    return {u"(每条0.08元,发送成功率80%左右)", u"提示：普通短信通道，按发送按钮后可以修改短信内容"};
}

CString CountCaption(const CString& strCount)
{
    return strCount + u"条";
}

std::vector<WrappedLine> WrapText(const CString& strText, const WrapMetrics& metrics)
{
    std::vector<WrappedLine> lines;
    if (strText.IsEmpty())
        return lines;
    const int perLine =
        metrics.nWidestChar > 0 ? metrics.nWidth / metrics.nWidestChar : kDefaultCharsPerLine;
    const int lineHeight = metrics.nLineHeight > 0 ? metrics.nLineHeight : kDefaultLineHeight;
    // A rectangle narrower than one character still shows one a line.
    const int chars = perLine > 0 ? perLine : 1;
    // Rounded up: a width of 236 and a widest character of 16 give 14 characters a line, so 30
    // characters need 43 / 14 = 3 lines.
    const int needed = (strText.GetLength() + chars - 1) / chars;
    const int fit = metrics.nHeight / (lineHeight + 2);
    for (int i = 0; i < needed && i < fit; ++i) {
        WrappedLine line;
        line.nTop = i * (lineHeight + kLineGap);
        // With 8 lines needed and 6 fitting, the line at index 5 takes everything from its start
        // on. When all lines fit, none is marked.
        line.bRest = i == fit - 1 && needed > fit;
        line.strText = line.bRest ? strText.Mid(i * chars) : strText.Mid(i * chars, chars);
        if (line.strText.IsEmpty())
            break;
        lines.push_back(line);
    }
    return lines;
}

void SetBroadcastOpener(BroadcastOpener opener)
{
    std::lock_guard<std::mutex> lock(g_openerLock);
    g_opener = std::move(opener);
}

void OpenBroadcast(const CString& strRecipients, const CString& strText)
{
    BroadcastOpener opener;
    {
        std::lock_guard<std::mutex> lock(g_openerLock);
        // Copied under the lock and called outside it, so an opener may itself call
        // SetBroadcastOpener without a deadlock.
        opener = g_opener;
    }
    if (opener) {
        opener(strRecipients, strText);
        return;
    }
    // Recipients and text are not passed on this way.
    if (g_pMainDlg != nullptr)
        g_pMainDlg->OpenPageByTitle(u"短信群发");
}

} // namespace msgpanel
