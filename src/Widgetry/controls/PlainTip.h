// The plain tip of the skinned buttons: while its window exists it is fed the
// button's messages; after a hover took it down it is made again, with the
// current text, on the next message.
#pragma once

#include <platform/kits/PPToolTip.h>

inline void FeedPlainTip(CPPToolTip& tip, CWnd* button, const CString& text, MSG* msg)
{
    if (::IsWindow(tip.m_hWnd)) {
        tip.RelayEvent(msg);
        return;
    }
    tip.Create(button);
    tip.AddTool(button, text);
    tip.Activate(TRUE);
}
