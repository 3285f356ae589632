// The library's message boxes of a test: while one lives, each box is kept (its
// text and type) and answered with a chosen button, without a window.
#pragma once

#include <MVBLL/LibraryMessage.h>

#include <platform/CString.h>
#include <platform/Types.h>
#include <platform/ui/Messages.h>

#include <mutex>
#include <vector>

namespace oxa::test {

class MessageAnswerer {
  public:
    explicit MessageAnswerer(int button = IDOK);
    // The box that was there before comes back.
    ~MessageAnswerer();
    MessageAnswerer(const MessageAnswerer&) = delete;
    MessageAnswerer& operator=(const MessageAnswerer&) = delete;

    // The button the later boxes answer.
    void Answer(int button);
    // What the boxes shown so far said, and their types, in order.
    std::vector<CString> texts() const;
    std::vector<UINT> types() const;

  private:
    mutable std::mutex m_mutex; // a box may come from another thread
    int m_button;
    std::vector<CString> m_texts;
    std::vector<UINT> m_types;
    LibraryMessageFn m_previous;
};

} // namespace oxa::test
