// The main window as the hub after sign-in: the home page's tiles and report
// count, the receivables report of the report centre, the template centre and its
// designer, the main menu behind the logo and the About box; then the screen
// lock by its hot key and the exit box on closing. The owner signs in with a
// password, which the lock asks for again.
#include "MainMenuSteps.h"
#include "ScenarioHarness.h"

#include "print/PrintParentDlg.h"
#include "receivables/PartnerMainDlg.h"
#include "settings/SystemLockDlg.h"
#include "shell/AboutTlx.h"
#include "shell/DlgMainMenu.h"
#include "shell/ExitMgsBox.h"
#include "shell/MVMainDlg.h"
#include "shell/MainPanel.h"

#include <Widgetry/CoreListPanel.h>
#include <Widgetry/GrapChexBox.h>
#include <platform/CodePage.h>
#include <platform/Profile.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace oxa::scenario {
namespace {

constexpr int kPassword = 1365;
constexpr int kCloseButton = 1194;
const CString kDesignerTitle = u"销售单打印模板编辑";
const QString kOwnerPassword = QStringLiteral("6543");

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

QPoint CentreOf(const CRect& rect)
{
    return QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// The owner, who holds every right, gets a password.
void GiveOwnerAPassword(ScenarioHarness& harness)
{
    harness.PrepareStore([](const auto& request) {
        Json::Value pwd;
        pwd["cmd"] = "user.pwd.w";
        pwd["id"] = 1;
        pwd["pwd"] = kOwnerPassword.toStdString();
        ASSERT_EQ(request(pwd)["rst"].asInt(), 1);
    });
}

// The owner signs in with the password; the main window, or null.
HWND SignIn(Driver& person)
{
    return person.SignIn(kOwnerPassword);
}

CMainPanel* HomePanel()
{
    return g_pMainDlg != nullptr ? MainWindow()->m_pHomePanel : nullptr;
}

// Where a home entry of that text was drawn, once it has been (GUI thread).
template <typename Entries> CRect DrawnRectOf(const Entries& entries, const CString& text)
{
    for (const auto& entry : entries) {
        const HomeEntry& e = *entry.second;
        if (e.text == text)
            return e.rect;
    }
    return CRect();
}

// Clicks the drawn entry of a home window, after waiting for its paint.
void ClickEntry(Driver& person, HWND window, const std::function<CRect()>& rectOf, const std::string& what)
{
    CRect rect;
    ASSERT_TRUE(person.WaitFor([&] { return !(rect = rectOf()).IsRectEmpty(); })) << what << " was never drawn";
    person.MoveMouse(window, CentreOf(rect));
    person.Click(window, CentreOf(rect));
}

// The page of the active tab (GUI thread).
CWnd* ActivePage()
{
    return g_pMainDlg != nullptr ? MainWindow()->m_tabCtrl.GetActivePage() : nullptr;
}

HWND LockPageWindow()
{
    return g_pMainDlg != nullptr && MainWindow()->m_pLockDlg != nullptr ? MainWindow()->m_pLockDlg->GetSafeHwnd() : nullptr;
}

TEST(ShellScenario, HomePageTilesTemplateCentreMainMenuAndAbout)
{
    ScenarioHarness harness;
    GiveOwnerAPassword(harness);
    harness.Run([&](Driver& person) {
        HWND main = SignIn(person);
        ASSERT_NE(main, nullptr);

        // The home page: six tiles of the daily bills, the report centre counts
        // the demo store's two products under their minimum.
        HWND tiles = nullptr;
        HWND reports = nullptr;
        HWND baseData = nullptr;
        ASSERT_TRUE(person.WaitFor([&] {
            CMainPanel* panel = HomePanel();
            if (panel == nullptr || !panel->IsWindowVisible())
                return false;
            tiles = panel->HomeList().GetSafeHwnd();
            reports = panel->Reports().GetSafeHwnd();
            baseData = panel->BaseData().GetSafeHwnd();
            return panel->Reports().DrawnCount() > 0 && panel->Reports().WarningCount() == 2;
        })) << "the home page or its stock-warning count never came";
        size_t tileCount = 0;
        person.OnGui([&] { tileCount = HomePanel()->HomeList().Items().size(); });
        EXPECT_EQ(tileCount, 6u);
        EXPECT_NE(tiles, nullptr);
        // The line that the count follows is drawn, not left to "更多".
        bool warningDrawn = false;
        person.OnGui([&] {
            for (const auto& line : HomePanel()->Reports().Reports())
                warningDrawn |= line->text == CHomeReportWnd::kWarningTitle && !line->rect.IsRectEmpty();
        });
        EXPECT_TRUE(warningDrawn);
        person.Shot(main, QStringLiteral("shell-home"));

        // 应收欠款报告 of the report centre: its host page, the report shown over the hidden ledger.
        ClickEntry(
            person, reports,
            [] {
                for (const auto& line : HomePanel()->Reports().Reports())
                    if (line->text == u"应收欠款报告")
                        return CRect(line->rect);
                return CRect();
            },
            "应收欠款报告");
        ASSERT_TRUE(person.WaitFor([&] {
            auto* receivables = dynamic_cast<CRecMainDlg*>(ActivePage());
            return receivables != nullptr && receivables->ReportPage() != nullptr &&
                   receivables->ReportPage()->IsWindowVisible() && receivables->LedgerPage() != nullptr &&
                   !receivables->LedgerPage()->IsWindowVisible();
        })) << person.DescribeWindows();
        int tabs = -1;
        person.OnGui([&] { tabs = MainWindow()->m_tabCtrl.GetTabCount(); });
        EXPECT_EQ(tabs, 1) << "the receivables page";
        // Back on the home tab for the next tile.
        HWND strip = nullptr;
        person.OnGui([&] { strip = MainWindow()->m_tabCtrl.GetSafeHwnd(); });
        person.Click(strip, QPoint(40, 12));
        ASSERT_TRUE(person.WaitFor([&] { return HomePanel()->IsWindowVisible() != FALSE; })) << "the home tab";

        // 打印模板设置 twice: one tab with the template centre.
        auto openCentre = [&] {
            ClickEntry(
                person, baseData, [] { return DrawnRectOf(HomePanel()->BaseData().Items(), u"打印模板设置"); },
                "打印模板设置");
        };
        openCentre();
        CPrintParentDlg* centre = nullptr;
        ASSERT_TRUE(person.WaitFor([&] {
            centre = dynamic_cast<CPrintParentDlg*>(ActivePage());
            return centre != nullptr && centre->IsWindowVisible() && centre->m_panel.GetItemCount() > 0;
        })) << person.DescribeWindows();
        // Back on the home tab, the same tile again.
        person.Click(strip, QPoint(40, 12));
        ASSERT_TRUE(person.WaitFor([&] { return HomePanel()->IsWindowVisible() != FALSE; })) << "the home tab";
        openCentre();
        ASSERT_TRUE(person.WaitFor([&] { return ActivePage() == centre && centre->IsWindowVisible(); }));
        person.OnGui([&] { tabs = MainWindow()->m_tabCtrl.GetTabCount(); });
        EXPECT_EQ(tabs, 2) << "the receivables page and one centre, brought forward";
        person.Shot(main, QStringLiteral("shell-template-centre"));

        // An icon of the centre: the designer of that kind, closed again.
        HWND panel = nullptr;
        person.OnGui([&] { panel = centre->m_panel.GetSafeHwnd(); });
        ClickEntry(
            person, panel,
            [centre] {
                for (int i = 1; i <= centre->m_panel.GetItemCount(); ++i) {
                    tagCORELISTITEM* item = centre->m_panel.GetItem(i);
                    if (CString(item->szName) == u"销售单")
                        return CRect(item->rcItem);
                }
                return CRect();
            },
            "the centre's 销售单 icon");
        HWND designer = person.WaitWindow(kDesignerTitle);
        ASSERT_NE(designer, nullptr) << person.DescribeWindows();
        person.Click(person.Item(designer, kCloseButton));
        EXPECT_TRUE(person.WaitGone(designer)) << person.DescribeWindows();

        // The logo opens the main menu under it.
        HWND menu = OpenMainMenu(person, main);
        ASSERT_NE(menu, nullptr) << "the logo opened no menu";
        person.Shot(main, QStringLiteral("shell-main-menu"));

        // 关于青禾簿: the About box, closed by its button.
        ClickEntry(
            person, menu,
            [] {
                for (const auto& item : MainWindow()->m_pMainMenu->Items())
                    if (item->text == u"关于青禾簿")
                        return item->rect;
                return CRect();
            },
            "关于青禾簿");
        HWND about = person.WaitWindow(u"关于");
        ASSERT_NE(about, nullptr) << person.DescribeWindows();
        EXPECT_FALSE(person.IsVisible(menu)) << "the menu hides once an item is chosen";
        person.Shot(about, QStringLiteral("shell-about"));
        person.Click(person.Item(about, CAboutTlx::IDC_CLOSE_BUTTON));
        EXPECT_TRUE(person.WaitGone(about));

        // The harness's settings close without the exit box.
        EXPECT_TRUE(person.ExitByCloseButton(main)) << person.DescribeWindows();
    });
    EXPECT_TRUE(harness.WaitServiceGone(Driver::kTimeoutMs));
}

// The password field's selection, start and end.
std::pair<DWORD, DWORD> Selection(HWND field)
{
    DWORD start = 1;
    DWORD end = 0;
    ::SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

TEST(ShellScenario, HotKeyLocksThePasswordUnlocksAndClosingAsksWithTheExitBox)
{
    ScenarioHarness harness;
    GiveOwnerAPassword(harness);
    harness.Run([&](Driver& person) {
        HWND main = SignIn(person);
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(person.WaitFor([] { return HomePanel() != nullptr && HomePanel()->IsWindowVisible(); }));

        // Alt+Delete, pressed while the program has the focus: the lock page.
        using L = CSystemLockDlg;
        person.Key(main, Qt::Key_Delete, Qt::AltModifier);
        HWND lock = nullptr;
        ASSERT_TRUE(person.WaitFor([&] {
            lock = LockPageWindow();
            return lock != nullptr && ::IsWindowVisible(lock) && MainWindow()->m_bScreenLocked;
        })) << "Alt+Delete did not lock";
        EXPECT_FALSE(person.IsVisible(person.Item(lock, L::IDC_PASSWORD)));
        EXPECT_TRUE(person.WaitFor([] { return !HomePanel()->IsWindowVisible(); })) << "the home page stays covered";
        person.Shot(main, QStringLiteral("shell-lock"));

        // Again: the prompt for the password.
        person.Key(lock, Qt::Key_Delete, Qt::AltModifier);
        HWND field = person.Item(lock, L::IDC_PASSWORD);
        ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(field) != FALSE; })) << "no prompt";
        person.Shot(main, QStringLiteral("shell-lock-prompt"));

        // A wrong password: the tip, and the text selected for the next try.
        person.Click(field);
        person.TypeText(field, QStringLiteral("1111"));
        person.Key(field, Qt::Key_Return);
        CString tip;
        EXPECT_TRUE(person.WaitFor([&] {
            tip = MainWindow()->m_pLockDlg->GetShownTip();
            return !tip.IsEmpty() && Selection(field) == std::pair<DWORD, DWORD>(0, 4);
        })) << Utf8(tip);
        bool locked = false;
        person.OnGui([&] { locked = MainWindow()->m_bScreenLocked != 0; });
        EXPECT_TRUE(locked);

        // Esc: back to the locked state; 解锁 brings the prompt again.
        person.Key(field, Qt::Key_Escape);
        EXPECT_TRUE(person.WaitFor([&] { return !::IsWindowVisible(field); })) << "Esc left the prompt";
        EXPECT_TRUE(person.IsVisible(lock));
        person.Click(person.Item(lock, L::IDC_UNLOCK));
        ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(field) != FALSE; })) << "解锁 showed no prompt";

        // The right one: the home page is back.
        person.Click(field);
        person.TypeText(field, kOwnerPassword);
        person.Key(field, Qt::Key_Return);
        EXPECT_TRUE(person.WaitFor([&] {
            return !MainWindow()->m_bScreenLocked && !::IsWindowVisible(lock) && HomePanel()->IsWindowVisible();
        })) << "the right password did not unlock";

        // Closing on fresh settings asks, "不再提醒" ticked; 取消 keeps the window and writes nothing.
        for (const char16_t* key : {u"ExitMode", u"ExitValue"})
            ::WritePrivateProfileStringW(u"SYSCONFIG", key, nullptr, harness.WorkPath() + u"\\UserCfg\\SysSetting.ini");
        const CString boxTitle = CString(CMVMainDlg::kProductName) + u"提示";
        auto exitBox = [&] {
            person.Click(person.Item(main, kCloseButton));
            return person.WaitWindow(boxTitle);
        };
        auto dontAsk = [&](HWND box) {
            int checked = -1;
            person.OnGui([&] {
                if (auto* mark = dynamic_cast<CGrapChexBox*>(
                        CWnd::FromHandlePermanent(::GetDlgItem(box, CExitMgsBox::IDC_DONT_ASK))))
                    checked = mark->GetCheck();
            });
            return checked;
        };
        HWND box = exitBox();
        ASSERT_NE(box, nullptr) << person.DescribeWindows();
        EXPECT_EQ(dontAsk(box), 1);
        person.Shot(box, QStringLiteral("shell-exit-box"));
        person.Click(person.Item(box, CExitMgsBox::IDC_CANCEL));
        EXPECT_TRUE(person.WaitGone(box));
        EXPECT_TRUE(person.IsVisible(main));
        for (const char16_t* key : {u"ExitMode", u"ExitValue"})
            EXPECT_EQ(harness.ReadSetting(u"\\UserCfg\\SysSetting.ini", u"SYSCONFIG", key), CString()) << Utf8(key);

        // Again, 退出 and 确定: the program ends.
        box = exitBox();
        ASSERT_NE(box, nullptr) << person.DescribeWindows();
        person.Click(person.Item(box, CExitMgsBox::IDC_EXIT));
        person.Click(person.Item(box, CExitMgsBox::IDC_CONFIRM));
        EXPECT_TRUE(person.WaitGone(box));
        EXPECT_TRUE(person.WaitGone(main)) << person.DescribeWindows();
    });
    EXPECT_TRUE(harness.WaitServiceGone(Driver::kTimeoutMs)) << "the exit left the data service running";
    // 确定 kept the choice: the next close exits without asking.
    EXPECT_EQ(harness.ReadSetting(u"\\UserCfg\\SysSetting.ini", u"SYSCONFIG", u"ExitMode"), CString(u"1"));
    EXPECT_EQ(harness.ReadSetting(u"\\UserCfg\\SysSetting.ini", u"SYSCONFIG", u"ExitValue"), CString(u"1"));
}

} // namespace
} // namespace oxa::scenario
