// The libraries' start-ups and shut-downs around the application object.
#include "MfcTestSupport.h"

#include <platform/GuiThread.h>

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> g_log;
bool g_offGuiThread = false;

template <char Name> void Start()
{
    g_offGuiThread |= !platform::IsGuiThread();
    g_log.push_back(std::string("start ") + Name);
}
template <char Name> void End()
{
    g_offGuiThread |= !platform::IsGuiThread();
    g_log.push_back(std::string("end ") + Name);
}

class CRecordingApp : public CWinApp {
  public:
    BOOL InitInstance() override
    {
        g_log.push_back("init");
        return FALSE;
    }
    int ExitInstance() override
    {
        g_log.push_back("exit");
        return 5;
    }
};

// The registrations stay for the process, as a library's would: one test owns them all.
TEST(LibraryStartup, StartUpsRunInOrderOnceAndShutDownsInReverseAroundTheApplication)
{
    AfxRegisterLibraryStartup(Start<'a'>, End<'a'>);
    AfxRegisterLibraryStartup(nullptr, End<'b'>);
    AfxRegisterLibraryStartup(Start<'c'>, nullptr);

    g_log.clear();
    // A worker's call runs them on the GUI thread, which serves the calls as it waits.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        AfxStartLibraryApps();
        done = true;
    });
    while (!done)
        platform::ServeGuiCalls();
    worker.join();
    AfxStartLibraryApps();
    EXPECT_EQ(g_log, (std::vector<std::string>{"start a", "start c"}));
    AfxRegisterLibraryStartup(Start<'d'>, End<'d'>);
    EXPECT_EQ(g_log.back(), "start d") << "a library that comes late starts at once";

    g_log.clear();
    AfxEndLibraryApps();
    AfxEndLibraryApps();
    EXPECT_EQ(g_log, (std::vector<std::string>{"end d", "end b", "end a"}));
    EXPECT_FALSE(g_offGuiThread);

    g_log.clear();
    {
        CRecordingApp app;
        EXPECT_EQ(AfxWinMain(), 5);
    }
    EXPECT_EQ(g_log, (std::vector<std::string>{"start a", "start c", "start d", "init", "exit", "end d", "end b",
                                               "end a"}));
}

// Qt draws some dialogs itself (the file dialog of the backup page, the print
// dialogs): after the application's start they speak Chinese.
TEST(LibraryStartup, TheApplicationsStartLoadsQtsOwnChineseTexts)
{
    {
        CRecordingApp app;
        EXPECT_EQ(AfxWinMain(), 5);
    }
    QFileDialog dialog(nullptr, QString(), QString(), QStringLiteral("*.bak"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QLabel* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    const QLabel* fileName = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    const QDialogButtonBox* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(lookIn, nullptr);
    ASSERT_NE(fileName, nullptr);
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(lookIn->text(), QString::fromUtf8("查找范围："));
    EXPECT_EQ(fileName->text(), QString::fromUtf8("文件名称(&N)："));
    const QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QString::fromUtf8("取消"));
}

} // namespace
