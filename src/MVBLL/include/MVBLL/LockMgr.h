// The re-entrant database lock and its scoped guard; header-only, so each
// library that includes it carries its own code, but the lock object itself
// (CSysBLL::m_lock) exists once, in MVBLL.
#pragma once

#include <platform/Types.h>

#include <mutex>

class CCSWrapper {
public:
    CCSWrapper() = default;
    virtual ~CCSWrapper() = default;
    CCSWrapper(const CCSWrapper&) = delete;
    CCSWrapper& operator=(const CCSWrapper&) = delete;

    void Enter()
    {
        m_cs.lock();
        ++m_nLockCount;
    }
    void Leave()
    {
        --m_nLockCount;
        m_cs.unlock();
    }
    // Only the holder's count is meaningful; nothing in the system reads it.
    int LockCount() const { return m_nLockCount; }

private:
    std::recursive_mutex m_cs;
    int m_nLockCount = 0;
};

template <typename Lock>
class CLockMgr {
public:
    CLockMgr(Lock* lock, BOOL enter) : m_pLock(lock), m_bEntered(enter && lock)
    {
        if (m_bEntered)
            m_pLock->Enter();
    }
    virtual ~CLockMgr()
    {
        if (m_bEntered)
            m_pLock->Leave();
    }
    CLockMgr(const CLockMgr&) = delete;
    CLockMgr& operator=(const CLockMgr&) = delete;

private:
    Lock* m_pLock;
    BOOL m_bEntered;
};
