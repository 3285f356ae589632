/*
 * Ties the lifetime of a request's event to the request object.
 */
#include "client/SyncMsg.h"

CSyncMsg::CSyncMsg()
{
    m_hEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    if (m_hEvent)
        ResetEvent(m_hEvent);
}

CSyncMsg::~CSyncMsg()
{
    if (m_hEvent)
        CloseHandle(m_hEvent);
}
