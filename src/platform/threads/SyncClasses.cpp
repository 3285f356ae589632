// CSyncObject, CEvent, CMutex and CSingleLock over the handle functions.
#include <platform/Sync.h>

// Wraps the handle functions: constructors create the handle, the base class waits on it and
// closes it, and CSingleLock releases on destruction what it still holds.
CSyncObject::~CSyncObject()
{
    if (m_hObject)
        CloseHandle(m_hObject);
}

BOOL CSyncObject::Lock(DWORD timeout)
{
    const DWORD result = WaitForSingleObject(m_hObject, timeout);
    // An abandoned mutex is owned by the caller all the same, so it has to be unlocked like any
    // other.
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

CEvent::CEvent(BOOL initiallyOwn, BOOL manualReset, LPCWSTR name, LPSECURITY_ATTRIBUTES sa)
{
    m_hObject = CreateEventW(sa, manualReset, initiallyOwn, name);
}

BOOL CEvent::SetEvent() { return ::SetEvent(m_hObject); }

BOOL CEvent::ResetEvent() { return ::ResetEvent(m_hObject); }

CMutex::CMutex(BOOL initiallyOwn, LPCWSTR name, LPSECURITY_ATTRIBUTES sa)
{
    m_hObject = CreateMutexW(sa, initiallyOwn, name);
}

BOOL CMutex::Unlock() { return ReleaseMutex(m_hObject); }

CSingleLock::CSingleLock(CSyncObject* object, BOOL initialLock) : m_pObject(object)
{
    if (initialLock)
        Lock();
}

CSingleLock::~CSingleLock()
{
    if (m_bAcquired)
        Unlock();
}

BOOL CSingleLock::Lock(DWORD timeout)
{
    // Locking again while held does not wait or count, so a single Unlock releases it.
    if (!m_pObject || m_bAcquired)
        return m_bAcquired;
    m_bAcquired = m_pObject->Lock(timeout);
    return m_bAcquired;
}

BOOL CSingleLock::Unlock()
{
    // If the release fails, m_bAcquired stays set and the destructor tries again.
    if (m_pObject && m_bAcquired)
        m_bAcquired = !m_pObject->Unlock();
    return !m_bAcquired;
}
