// The three exported functions of the message box.
#include <Widgetry/MessageBox.h>

#include <platform/GuiThread.h>

#include <atomic>
#include <functional>

namespace {

std::atomic<MessageBoxHook> g_hook{nullptr};

// Builds, shows and reads out one box on the GUI thread. A worker's call waits
// there; the GUI thread's own waits serve it, so a worker's box cannot
// deadlock a GUI thread that waits for that worker.
int RunBox(CWnd* parent, const std::function<void(CVTMessageBox&)>& configure)
{
    int result = 0;
    try {
        platform::SendToGuiThread([&] {
            AFX_MANAGE_STATE(AfxGetStaticModuleState());
            CVTMessageBox box(parent);
            configure(box);
            box.DoModal();
            result = box.m_nResult;
        });
    } catch (...) {
        result = 0;  // the box was not shown
    }
    return result;
}

} // namespace

extern "C" {

int ShowMessageBox(const char16_t* caption, const char16_t* text, int iconKind, int buttonMode, CWnd* parent)
{
    if (MessageBoxHook hook = g_hook.load())
        return hook(caption ? caption : u"", text ? text : u"", iconKind, buttonMode);
    return RunBox(parent, [&](CVTMessageBox& box) { box.SetMessage(caption, text, iconKind, buttonMode, 0); });
}

int ShowMessageBoxEx(const char16_t* caption, const char16_t* text, const char16_t* imagePath, int buttonMode,
                     CWnd* parent)
{
    if (MessageBoxHook hook = g_hook.load())
        return hook(caption ? caption : u"", text ? text : u"", -1, buttonMode);
    return RunBox(parent, [&](CVTMessageBox& box) { box.SetMessageImage(caption, text, imagePath, buttonMode); });
}

int ShowMessageBoxA(const char16_t* caption, const char16_t* text, int delayMs)
{
    if (MessageBoxHook hook = g_hook.load())
        return hook(caption ? caption : u"", text ? text : u"", 96, 0);
    return RunBox(nullptr, [&](CVTMessageBox& box) { box.SetMessage(caption, text, 96, 0, delayMs); });
}

}

void SetMessageBoxHook(MessageBoxHook hook)
{
    g_hook.store(hook);
}
