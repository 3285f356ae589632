// CPictureQueue: the product list's picture queue, shared by two threads.
#include "products/PictureQueue.h"

#include <utility>

void CPictureQueue::Add(int nProductId, const Record& record)
{
    const std::lock_guard hold(m_lock);
    // emplace does nothing when the id is already present; an assignment through the index would
    // replace the first record.
    m_records.emplace(nProductId, record);
}

bool CPictureQueue::IsEmpty() const
{
    const std::lock_guard hold(m_lock);
    // The answer holds only while the lock is held; another thread may change the queue right
    // after.
    return m_records.empty();
}

CPictureQueue::Records CPictureQueue::Peek() const
{
    const std::lock_guard hold(m_lock);
    return m_records;
}

CPictureQueue::Records CPictureQueue::TakeAll()
{
    Records taken;
    const std::lock_guard hold(m_lock);
    // The swap only exchanges the maps, so the lock is held briefly however many entries there
    // are.
    std::swap(taken, m_records);
    return taken;
}

void CPictureQueue::Clear()
{
    const std::lock_guard hold(m_lock);
    m_records.clear();
}
