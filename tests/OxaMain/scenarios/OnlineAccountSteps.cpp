#include "OnlineAccountSteps.h"

#include "HostAccess.h"
#include "MainMenuSteps.h"

#include "shell/DlgMainMenu.h"
#include "shell/MVMainDlg.h"

#include <platform/CodePage.h>
#include <platform/TestTrust.h>
#include <platform/kits/PPToolTip.h>

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <fstream>
#include <QWidget>

namespace oxa::scenario::online {

PortalStandIns::PortalStandIns(ScenarioHarness& harness) : api(PORTAL_STANDIN_CERT, PORTAL_STANDIN_KEY)
{
    platform::net::TrustTestAuthoritiesForTests(PORTAL_STANDIN_CERT);
    const CString file = u"\\SysCfg\\SysSetting.ini";
    auto set = [&](const char16_t* key, const std::string& value) {
        harness.WriteSetting(file, u"OnlineServices", key, Wide(value));
    };
    set(u"PortalApiServer", "127.0.0.1:" + std::to_string(api.Port()));
    set(u"PortalSourceCode", "QWERT");
    set(u"ServicePortal", service.Base());
    set(u"PortalLoginPartnerId", "10001");
    set(u"PortalRegisterPartnerId", "10002");
}

PortalStandIns::~PortalStandIns()
{
    platform::net::TrustTestAuthoritiesForTests(std::string());
}

CloudSyncBehindService::CloudSyncBehindService(ScenarioHarness& harness) : stand(PORTAL_STANDIN_CERT, PORTAL_STANDIN_KEY)
{
    EXPECT_TRUE(stand.Running());
    // Copied into a string before setenv, which may invalidate the pointer that getenv returned.
    if (const char* before = std::getenv("MSBD_TEST_CLOUD_CA"))
        m_before = before;
    ::setenv("MSBD_TEST_CLOUD_CA", PORTAL_STANDIN_CERT, 1);
    // Opened for appending, so the lines already in the configuration stay.
    std::ofstream(harness.Folder() + "/tlxd/conf/app.conf", std::ios::app) << stand.ConfLine() << "\n";
}

CloudSyncBehindService::~CloudSyncBehindService()
{
    // An empty copy stands for "was not set", so a variable that was set but empty ends up
    // removed.
    if (m_before.empty())
        ::unsetenv("MSBD_TEST_CLOUD_CA");
    else
        ::setenv("MSBD_TEST_CLOUD_CA", m_before.c_str(), 1);
}

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

CString Wide(const std::string& utf8)
{
    return CString(platform::Utf8ToWide(utf8).c_str());
}

// Columns are read by position. If the query fails, the ASSERT leaves just the lambda and a null
// value is returned.
Json::Value FirstRow(ScenarioHarness& harness, const char* sql)
{
    Json::Value row;
    harness.PrepareStore([&](const auto& request) {
        Json::Value select;
        select["cmd"] = "sele_sql";
        select["sql"] = sql;
        const Json::Value reply = request(select);
        ASSERT_EQ(reply["rst"].asInt(), 1) << reply.toStyledString();
        row = reply["rows"][0];
    });
    return row;
}

// Adds the entry itself, then clicks where the menu has drawn it, so the click takes the same way
// as a person's.
void ChooseMenuEntry(Driver& person, HWND main, const CString& text)
{
    HWND menu = OpenMainMenu(person, main);
    ASSERT_NE(menu, nullptr) << "the logo opened no menu";
    person.OnGui([&] {
        CDlgMainMenu* pMenu = MainWindow()->m_pMainMenu.get();
        pMenu->AddItem(text, u"\\skin2\\mainMenu\\update_account_over.bmp");
        // Any new size makes the menu size itself to its items again.
        CRect window;
        pMenu->GetWindowRect(&window);
        pMenu->SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        pMenu->Invalidate();
    });
    CRect rect;
    // An item has an empty rectangle until it is drawn. Of two items with the same text, the last
    // one's place is taken.
    ASSERT_TRUE(person.WaitFor([&] {
        for (const auto& item : MainWindow()->m_pMainMenu->Items())
            if (item->text == text)
                rect = item->rect;
        return !rect.IsRectEmpty();
    })) << Utf8(text) << " was never drawn";
    const QPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    person.MoveMouse(menu, centre);
    person.Click(menu, centre);
}

// Reads the menu's items directly, so call it on the window's thread. A menu that does not exist
// lists nothing.
bool MenuListsEntry(const CString& text)
{
    CDlgMainMenu* pMenu = MainWindow()->m_pMainMenu.get();
    if (pMenu == nullptr)
        return false;
    for (const auto& item : pMenu->Items())
        if (item->text == text)
            return true;
    return false;
}

void TypeInto(Driver& person, HWND field, const QString& text)
{
    person.Click(field);
    ASSERT_TRUE(person.WaitFor([&] { return ::GetFocus() == field; })) << "the click left the focus elsewhere";
    // What was there goes first, a key at a time.
    int length = 0;
    person.OnGui([&] { length = ::GetWindowTextLengthW(field); });
    // End puts the caret behind the text, so each Backspace takes the last character: "shop01"
    // goes in six rounds.
    for (int i = 0; i < length; ++i) {
        person.Key(field, Qt::Key_End);
        person.Key(field, Qt::Key_Backspace);
    }
    person.TypeText(field, text);
    const CString wanted(text.toStdU16String().c_str());
    ASSERT_TRUE(person.WaitFor([&] { return person.Text(field) == wanted; }))
        << "the field reads " << Utf8(person.Text(field)) << ", not " << text.toStdString();
}

// Waits for the focus alone, not for the check that leaving the old field starts; the caller waits
// for that result.
void LeaveFor(Driver& person, HWND next)
{
    person.Click(next);
    ASSERT_TRUE(person.WaitFor([&] { return ::GetFocus() == next; })) << "the click left the focus elsewhere";
}

// A null owner accepts tooltips of any window, and a null text skips the copy. Windows of other
// classes fail the cast and count as showing nothing.
HWND ShownTooltip(HWND owner, CString* text, const CString& containing)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        HWND hwnd = platform::ui::WindowOfQtWidget(widget);
        if (hwnd == nullptr || (owner != nullptr && ::GetWindow(hwnd, GW_OWNER) != owner))
            continue;
        auto* tip = dynamic_cast<CPPToolTip*>(CWnd::FromHandlePermanent(hwnd));
        const CString shown = tip != nullptr ? tip->GetShownText() : CString();
        if (shown.IsEmpty() || shown.Find(containing) < 0)
            continue;
        if (text != nullptr)
            *text = shown;
        return hwnd;
    }
    return nullptr;
}

// Gives null when the wait runs out, without reporting a failure itself.
HWND WaitTooltip(Driver& person, const CString& text)
{
    HWND found = nullptr;
    person.WaitFor([&] {
        found = ShownTooltip(nullptr, nullptr, text);
        return found != nullptr;
    });
    return found;
}

// Also waits until the box has gone, so the next step does not meet it. False means that no box
// came.
bool AnswerBox(Driver& person, const CString& text)
{
    HWND box = person.WaitMessageBox(text);
    EXPECT_NE(box, nullptr) << "no box " << Utf8(text) << "; " << person.DescribeWindows();
    if (box == nullptr)
        return false;
    person.AnswerMessageBox(box);
    EXPECT_TRUE(person.WaitGone(box));
    return true;
}

} // namespace oxa::scenario::online
