// What the gallery's scenarios share: a page run modally on the test's thread
// while the script plays the person on a thread of its own, and the program's
// place in Bin.
#pragma once

#include "ScenarioDriver.h"

#include <platform/GuiThread.h>
#include <platform/Paths.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace gallery::scenario {

// Numbered bitmaps are read beside the program: the test stands in for the
// gallery in Bin while it lives.
struct ProgramInBin {
    ProgramInBin() { platform::SetModuleFileNameOverride(platform::FromNativePath(GALLERY_BIN_DIR "/gallery")); }
    ~ProgramInBin() { platform::SetModuleFileNameOverride(nullptr); }
};

// Runs a Page (a CDialog) modally on this thread while script plays the
// person; the page is closed when the script ends.
template <class Page>
void RunPage(const std::function<void(oxa::scenario::Driver&, Page&)>& script)
{
    Page page;
    std::atomic<bool> done{false};
    std::thread person([&] {
        oxa::scenario::Driver driver;
        if (driver.WaitFor([&] { return page.m_hWnd != nullptr && ::IsWindowVisible(page.m_hWnd); }))
            script(driver, page);
        else
            ADD_FAILURE() << "the page never came: " << driver.DescribeWindows();
        driver.OnGui([&] {
            if (::IsWindow(page.m_hWnd))
                page.EndDialog(IDCANCEL);
        });
        done = true;
    });
    page.DoModal();
    while (!done) {
        platform::ServeGuiCalls();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    person.join();
    platform::ServeGuiCalls();
}

} // namespace gallery::scenario
