/*
 * Swaps the library's message box function for one that stores each box's text and type under the
 * mutex and answers m_button, then puts the previous function back on destruction.
 */
#include "MessageAnswerer.h"

#include <utility>

namespace oxa::test {

MessageAnswerer::MessageAnswerer(int button) : m_button(button)
{
    // The lambda holds this, so the object must stay where it is while installed.
    m_previous = SetLibraryMessageBox([this](const CString& text, UINT type) {
        std::lock_guard<std::mutex> hold(m_mutex);
        m_texts.push_back(text);
        m_types.push_back(type);
        return m_button;
    });
}

MessageAnswerer::~MessageAnswerer()
{
    SetLibraryMessageBox(std::move(m_previous));
}

void MessageAnswerer::Answer(int button)
{
    std::lock_guard<std::mutex> hold(m_mutex);
    m_button = button;
}

std::vector<CString> MessageAnswerer::texts() const
{
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_texts;
}

std::vector<UINT> MessageAnswerer::types() const
{
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_types;
}

} // namespace oxa::test
