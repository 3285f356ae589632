/*
 * Shows library messages through a replaceable handler, or through AfxMessageBox when none is set.
 */
#include <MVBLL/LibraryMessage.h>

#include <platform/mfc/MessageBox.h>

#include <mutex>
#include <utility>

namespace {
std::mutex g_boxMutex;
LibraryMessageFn g_box;
} // namespace

int LibraryMessageBox(const CString& text, UINT type)
{
    // Called from a copy after the lock is released, so a handler may itself call
    // SetLibraryMessageBox.
    LibraryMessageFn box;
    {
        std::lock_guard<std::mutex> hold(g_boxMutex);
        box = g_box;
    }
    if (box)
        return box(text, type);
    return AfxMessageBox(text, type);
}

LibraryMessageFn SetLibraryMessageBox(LibraryMessageFn box)
{
    std::lock_guard<std::mutex> hold(g_boxMutex);
    return std::exchange(g_box, std::move(box));
}
