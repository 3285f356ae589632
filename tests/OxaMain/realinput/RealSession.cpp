// The real-input roads' common start and looks.
#include "RealSession.h"

#include <sstream>

namespace oxa::realinput {

void RealSession::SetUp()
{
    // The display has to be up before the program can connect to it. A failed assertion ends SetUp
    // and skips the test body, yet TearDown still runs.
    ASSERT_TRUE(m_desk.Up()) << "Xvfb did not start";
    ASSERT_TRUE(m_program.Ready()) << "no program folder with a demo store in " << m_program.Folder();
    ASSERT_TRUE(m_program.Start(m_desk.Display())) << "the program did not start";
}

void RealSession::TearDown()
{
    // The picture is taken here because the desk and the program are members and still alive;
    // after TearDown they are destroyed.
    if (HasFailure())
        m_desk.Save(m_desk.Shot(), "real-input-failed-" + std::string(Name()) + ".png");
}

std::vector<XWindow> RealSession::Popups() const
{
    std::vector<XWindow> popups;
    for (const XWindow& window : m_desk.Windows())
        if (window.name.find(kMainTitle) == std::string::npos)
            popups.push_back(window);
    return popups;
}

XWindow RealSession::PopupAt(QPoint corner, int slack) const
{
    // The distance is the sum of both offsets: with a slack of 30, a corner off by 20 and 10
    // matches, one off by 20 and 11 does not. The first match wins.
    for (const XWindow& window : Popups())
        if ((window.rect.topLeft() - corner).manhattanLength() <= slack)
            return window;
    return {};
}

std::string RealSession::Seen() const
{
    std::ostringstream seen;
    seen << "windows:";
    for (const XWindow& window : m_desk.Windows())
        seen << " [" << window.name << " " << window.rect.x() << "," << window.rect.y() << " "
             << window.rect.width() << "x" << window.rect.height() << "]";
    seen << "; keyboard focus on " << m_desk.Focus() << "; main window " << m_main;
    return seen.str();
}

bool RealSession::BlueAt(QPoint at) const
{
    // Each call takes a fresh shot, so it can be polled. The red limit keeps white out, whose blue
    // is high as well.
    const QRgb pixel = m_desk.Shot().pixel(at);
    return qBlue(pixel) > 180 && qRed(pixel) < 120;
}

// A failed assertion leaves only this method, so a caller has to check for a fatal failure before
// going on.
void RealSession::SignIn()
{
    XWindow login;
    ASSERT_TRUE(WaitFor([&] { return (login = m_desk.Find(kLoginTitle)).id != 0; }, kWaitMs))
        << "the login window never came; " << Seen() << "; the display " << m_desk.Display()
        << (m_desk.Answers() ? " answers" : " does not answer") << "\n"
        << m_program.Log();
    // The 登录 button is blue where the settled login draws it.
    const QPoint button = login.rect.topLeft() + QPoint(434, 213);
    // The window exists before its button is drawn; waiting for the colour keeps the click from
    // coming too early.
    ASSERT_TRUE(WaitFor([&] { return BlueAt(button); }, kWaitMs)) << "the login never showed its 登录 button";
    m_desk.Click(button);
    XWindow main;
    ASSERT_TRUE(WaitFor([&] { return (main = m_desk.Find(kMainTitle)).id != 0; }, kWaitMs))
        << "the main window never came after 登录; " << Seen();
    m_main = main.id;
    // The window is placed once it is shown: its tile is drawn where the layout puts it.
    ASSERT_TRUE(WaitFor([&] { return BlueAt(HomeSaleTile(MainWindow())); }, kWaitMs))
        << "the home page's 销售单 tile was never drawn; " << Seen();
}

} // namespace oxa::realinput
