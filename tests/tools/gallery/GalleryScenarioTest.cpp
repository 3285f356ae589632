// The second controls page driven as a person would: the script plays the
// person on a thread of its own (the scenario driver) while the page runs
// modally on this one; it checks the controls' state and the page's messages
// and writes the controls2_*.png shots to build/shots/.
#include "ControlsTwoPage.h"
#include "LinkSection.h"
#include "ScenarioDriver.h"
#include "StripSection.h"

#include <platform/GuiThread.h>
#include <platform/Process.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using gallery::CControlsTwoPage;
using gallery::Section;
using oxa::scenario::Driver;

// Runs the page modally on this thread while script plays the person; the page
// is closed when the script ends.
void RunPage(const std::function<void(Driver&, CControlsTwoPage&)>& script)
{
    CControlsTwoPage page;
    std::atomic<bool> done{false};
    std::thread person([&] {
        Driver driver;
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

template <class T>
T* SectionOf(CControlsTwoPage& page, Section which)
{
    return dynamic_cast<T*>(page.SectionWindow(which));
}

// The page's last message, read on the GUI thread.
QString LastMessage(Driver& driver, CControlsTwoPage& page)
{
    QString last;
    driver.OnGui([&] {
        if (!page.Messages().empty())
            last = page.Messages().back();
    });
    return last;
}

bool WaitMessage(Driver& driver, CControlsTwoPage& page, const QString& text)
{
    return driver.WaitFor([&] { return !page.Messages().empty() && page.Messages().back() == text; });
}

// What the links handed to the shell.
struct ShellOpens {
    ShellOpens()
    {
        platform::SetShellOpenHook([this](const CString& target) {
            std::lock_guard<std::mutex> lock(mutex);
            opened.push_back(target);
            return true;
        });
    }
    ~ShellOpens() { platform::SetShellOpenHook({}); }
    std::vector<CString> Opened()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return opened;
    }
    std::mutex mutex;
    std::vector<CString> opened;
};

void LinkAndButtons(Driver& driver, CControlsTwoPage& page)
{
    auto* section = SectionOf<gallery::CLinkSection>(page, Section::Link);
    ASSERT_NE(section, nullptr);
    ShellOpens shell;
    HWND web = section->m_webLink.m_hWnd;
    driver.MoveMouse(web, QPoint(20, 8));
    EXPECT_TRUE(driver.WaitFor([&] { return section->m_webLink.Hovering(); })) << "the link does not light up";
    driver.Shot(section->m_hWnd, QStringLiteral("controls2_link"));
    driver.Click(web, QPoint(20, 8));
    ASSERT_TRUE(driver.WaitFor([&] { return !shell.Opened().empty(); })) << "the web address was not opened";
    EXPECT_EQ(shell.Opened().front(), CString(gallery::CLinkSection::kWebAddress));
    // A target that is no web address opens nothing.
    driver.Click(section->m_fileLink.m_hWnd, QPoint(20, 8));
    driver.WaitFor([] { return true; });
    EXPECT_EQ(shell.Opened().size(), 1u);

    driver.Click(section->m_buttons[0].m_hWnd);
    EXPECT_TRUE(WaitMessage(driver, page, QStringLiteral("BN_CLICKED 保存"))) << LastMessage(driver, page).toStdString();
}

void ItemStrip(Driver& driver, CControlsTwoPage& page)
{
    auto* section = SectionOf<gallery::CStripSection>(page, Section::Strip);
    ASSERT_NE(section, nullptr);
    HWND strip = section->m_strip.m_hWnd;
    CRect stock;
    driver.OnGui([&] { stock = section->ItemRect(2); });
    ASSERT_FALSE(stock.IsRectEmpty());
    const QPoint centre(stock.CenterPoint().x, stock.CenterPoint().y);
    driver.MoveMouse(strip, centre);
    EXPECT_TRUE(driver.WaitFor([&] { return section->m_strip.HoverItem() == 2; }));
    driver.Click(strip, centre);
    EXPECT_TRUE(WaitMessage(driver, page, QStringLiteral("选中 库存"))) << LastMessage(driver, page).toStdString();
    EXPECT_TRUE(driver.IsVisible(section->m_pages[2].m_hWnd)) << "the chosen item's page is not shown";
    EXPECT_FALSE(driver.IsVisible(section->m_pages[0].m_hWnd));
    driver.Shot(section->m_hWnd, QStringLiteral("controls2_strip"));
}

TEST(GalleryScenario, ControlsTwo)
{
    RunPage([](Driver& driver, CControlsTwoPage& page) {
        LinkAndButtons(driver, page);
        ItemStrip(driver, page);
        driver.Shot(page.m_hWnd, QStringLiteral("controls2_page"));
    });
}

} // namespace
