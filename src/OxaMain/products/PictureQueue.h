// CPictureQueue: the product list's pictures still to fetch from the cloud disk,
// by product id. The window thread fills it while it loads a page; the picture
// worker takes it whole when it starts, so the two threads never share an entry.
// Every access holds the queue's lock.
#pragma once

#include <platform/CString.h>

#include <map>
#include <mutex>

class CPictureQueue {
  public:
    struct Record {
        CString strFolderId;
        CString strFileId;
        CString strCloudPath;
        CString strLocalPath;
    };
    using Records = std::map<int, Record>;

    // A product already queued keeps its first record.
    void Add(int nProductId, const Record& record);
    bool IsEmpty() const;
    // A copy of what is queued; the queue keeps it.
    Records Peek() const;
    // Everything queued, leaving the queue empty.
    Records TakeAll();
    void Clear();

  private:
    mutable std::mutex m_lock;
    Records m_records;
};
