// The libraries' start-ups and shut-downs around the application's life.
#include <platform/GuiThread.h>
#include <platform/mfc/WinApp.h>
#include <platform/ui/QtChinese.h>

#include <mutex>
#include <vector>

namespace {

struct Library {
    AFX_LIBRARY_PROC start;
    AFX_LIBRARY_PROC end;
};

struct Libraries {
    std::mutex lock;
    std::vector<Library> registered;
    bool started = false;
};

// Made on first use: registrations come from other libraries' static initialisers.
Libraries& All()
{
    static Libraries* libraries = new Libraries;
    return *libraries;
}

void RunOnGuiThread(AFX_LIBRARY_PROC proc)
{
    if (proc)
        platform::SendToGuiThread([proc] { proc(); });
}

} // namespace

void AfxRegisterLibraryStartup(AFX_LIBRARY_PROC start, AFX_LIBRARY_PROC end)
{
    Libraries& all = All();
    bool startNow = false;
    {
        std::lock_guard guard(all.lock);
        all.registered.push_back({start, end});
        startNow = all.started;
    }
    if (startNow)
        RunOnGuiThread(start);
}

void AfxStartLibraryApps()
{
    Libraries& all = All();
    std::vector<Library> libraries;
    {
        std::lock_guard guard(all.lock);
        if (all.started)
            return;
        all.started = true;
        libraries = all.registered;
    }
    // Qt's own dialogs speak the program's language from the start.
    RunOnGuiThread(+[] { platform::ui::LoadQtChinese(); });
    // Without the lock: a start-up may register another library.
    for (const Library& library : libraries)
        RunOnGuiThread(library.start);
}

void AfxEndLibraryApps()
{
    Libraries& all = All();
    std::vector<Library> libraries;
    {
        std::lock_guard guard(all.lock);
        if (!all.started)
            return;
        all.started = false;
        libraries = all.registered;
    }
    for (auto it = libraries.rbegin(); it != libraries.rend(); ++it)
        RunOnGuiThread(it->end);
}
