/*
 * Runs one cloud synchronisation through the caller's callbacks and works out the page's texts,
 * switches and geometry. RunSync uploads pictures, starts the task, polls it by id until it
 * reports 100 and then downloads pictures; a failed start or poll is turned into text by
 * FailureText. The outcome goes back to the caller, since RunSync itself calls neither `finished`
 * nor `restart`.
 */
#include "cloud/CloudSyncRules.h"

#include "client/JsonAccess.h"

#include <Widgetry/VantorWTS.h>

namespace cloudsync {

// With nRst -1 the result is not empty, so a failed poll with that code ends the run at once. An
// empty message with another code stays empty for a poll, which RunSync counts as a silent
// failure.
CString FailureText(const CString& strMsg, int nRst, bool bStart)
{
    CString text = strMsg;
    if (nRst == -1) {
        text.TrimLeft();
        if (text.IsEmpty() || CVantorWTS().IsDigitalOrAscStringEx(text.Left(1))) {
            CString wrapped;
            wrapped.Format(kRefusedFormat, text.GetString());
            text = wrapped;
        }
    }
    // Without a message a failed start cannot be told from an unreachable service.
    if (bStart && text.IsEmpty())
        text = kNetworkDown;
    return text;
}

CString ReplyMessage(const Json::Value& reply)
{
    return JsonText(JsonMember(reply, "msg"));
}

int ReplyCode(const Json::Value& reply)
{
    return JsonInt(JsonMember(reply, "rst"));
}

SyncOutcome RunSync(const SyncSteps& steps)
{
    SyncOutcome outcome;
    steps.progress(0);
    // Asked before the upload and the start, so it tells how the store was found.
    outcome.bRestart = !steps.hasOldStockTables();
    const BOOL bUploaded = steps.uploadPictures();
    steps.deleteRemovedPictures();
    if (!bUploaded)
        steps.status(kPictureUploadFailed);

    Json::Value reply;
    CString strTaskId;
    // A start that succeeds without a task id skips the polling and counts as success.
    if (steps.start(reply)) {
        if (!reply.isNull()) {
            strTaskId = JsonText(JsonMember(reply, "task_id"));
            const CString remark = JsonText(JsonMember(reply, "remark"));
            if (!strTaskId.IsEmpty() && !remark.IsEmpty())
                steps.remark(remark);
        }
    } else {
        outcome.strText = FailureText(ReplyMessage(reply), ReplyCode(reply), true);
        return outcome;
    }

    // Kept across polls: a null answer leaves the last progress standing.
    int nProgress = 0;
    int nSilent = 0;
    while (!strTaskId.IsEmpty()) {
        Json::Value answer;
        if (steps.poll(strTaskId, answer)) {
            nSilent = 0;
            if (!answer.isNull()) {
                nProgress = JsonInt(JsonMember(answer, "prog"));
                steps.progress(nProgress < 0 ? 0 : (nProgress > 100 ? 100 : nProgress));
            }
            // Above 100 is done as well: the loop must not outlive its task.
            if (nProgress >= 100)
                break;
        } else {
            const CString text = FailureText(ReplyMessage(answer), ReplyCode(answer), false);
            if (!text.IsEmpty()) {
                outcome.strText = text;
                return outcome;
            }
            // A service that keeps failing silently is given up after a bound.
            if (++nSilent >= kSilentPollLimit) {
                // Reached after 30 failures and 29 pauses of 1000 ms, about 29 seconds besides the
                // polls' own time.
                outcome.strText = kNetworkDown;
                return outcome;
            }
        }
        steps.pause(kPollPauseMs);
    }

    steps.downloadPictures();
    outcome.bSucceeded = true;
    return outcome;
}

bool IsClosingKey(const MSG* pMsg)
{
    return pMsg != nullptr && pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE);
}

bool BindOffered(int bBound, int nCloudShops)
{
    return bBound == 0 && nCloudShops >= 1;
}

bool AutoSyncOn(CString strValue)
{
    strValue.Trim();
    return strValue != u"0";
}

int DigitIndex(char16_t ch)
{
    return ch >= u'0' && ch <= u'9' ? ch - u'0' : 0;
}

// Centres a 670 by 300 block: a page of 870 by 500 gives x0 = 100 and y0 = 100. Without the bind
// button four rectangles move 110 to the left, so `incremental` starts at 245 instead of 355.
PageLayout LayoutPage(int nWidth, int nHeight, int nNetIdLength, bool bBindOffered)
{
    PageLayout p;
    const int x0 = (nWidth - 670) / 2;
    const int y0 = (nHeight - 300) / 2;
    const int k = bBindOffered ? 0 : -110;
    p.x0 = x0;
    p.y0 = y0;
    p.shift = k;
    p.bind = CRect(x0 + 23, y0 + 70, x0 + 169, y0 + 216);
    p.incremental = CRect(x0 + 255 + k, y0 + 70, x0 + 255 + k + 146, y0 + 216);
    p.reports = CRect(x0 + 477 + k, y0 + 70, x0 + 477 + k + 146, y0 + 216);
    p.forced = CRect(x0 + 265 + k, y0 + 256, x0 + 395 + k, y0 + 276);
    p.autoSync = CRect(x0 + 290 + k, y0 + 291, x0 + 395 + k, y0 + 311);
    p.lastSync = CRect(x0 + 150, y0 + 25, x0 + 400, y0 + 45);
    p.chat = CRect(x0 + 390, y0 + 25, x0 + 545, y0 + 45);
    // The guide follows the net id at 20 pixels a character: 6 characters put it at x0 + 425.
    const int guideLeft = nNetIdLength > 0 ? x0 + 305 + 20 * nNetIdLength : x0 + 600;
    p.guide = CRect(guideLeft, y0 - 3, guideLeft + 15, y0 + 12);
    // The progress, busy and status rectangles hang from the page's bottom edge, not from the
    // centred block.
    p.progress = CRect(0, nHeight - 18, nWidth, nHeight);
    p.busy = CRect(35, nHeight - 54, 59, nHeight - 30);
    p.status = CRect(79, nHeight - 50, nWidth, nHeight - 26);
    return p;
}

} // namespace cloudsync
