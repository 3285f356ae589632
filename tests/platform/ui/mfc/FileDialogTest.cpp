// CFileDialog: filter texts, what the hook is asked, what an answer becomes
// (default extension, path form, flag checks), and the Qt dialog itself.
#include "MfcTestSupport.h"

#include <platform/CodePage.h>
#include <platform/Paths.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checks CFileDialog from both sides: what it asks for and what it makes of the answer. Most tests
// install a hook that replaces the dialog, records the request and returns a prepared path, so
// DoModal finishes without a user. The last two run Qt's dialog and operate it from a timer,
// because DoModal does not return until the dialog closes. Folder provides a real directory for
// the checks that touch the disk, and expected paths are written in the backslash form this
// function produces.
CString FromNative(const fs::path& path)
{
    return platform::FromNativePath(path.string());
}

// A folder of the test's own with one file in it.
class Folder {
  public:
    Folder()
    {
        // The process id keeps test processes running side by side apart. Within one process the
        // name is the same each time, so two Folder objects must not be alive together: the first
        // to go would delete the other's files.
        m_root = fs::temp_directory_path() / ("filedialog-" + std::to_string(::getpid()));
        fs::create_directories(m_root);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test looks at it.
        std::ofstream(m_root / "old.bak") << "x";
    }
    ~Folder()
    {
        // With an error code remove_all reports a failure instead of throwing, which would end the
        // program from a destructor.
        std::error_code error;
        fs::remove_all(m_root, error);
    }
    const fs::path& Root() const { return m_root; }

  private:
    fs::path m_root;
};

// Sets the hook for one test and takes it away again.
class HookedFileDialog : public ::testing::Test {
  protected:
    // The hook is global and captures this fixture, so it has to go before the fixture does.
    void TearDown() override { platform::SetFileDialogHook({}); }

    // Every call answers the path (nullopt: cancel) and remembers what it was asked.
    void Answer(std::optional<CString> path, int filterIndex = 0)
    {
        platform::SetFileDialogHook([this, path, filterIndex](const platform::FileDialogRequest& request, int* index) {
            m_asked.push_back(request);
            // Filter indices count from 1; 0 leaves the index as the dialog passed it in.
            if (filterIndex > 0)
                *index = filterIndex;
            return path;
        });
    }

    // One entry for each DoModal call, in call order, cancelled ones included.
    std::vector<platform::FileDialogRequest> m_asked;
    Folder m_folder;
};

TEST(FileFilterText, SplitsIntoNamesAndPatterns)
{
    struct Case {
        const char16_t* text;
        std::vector<std::pair<CString, std::vector<CString>>> expected;
    };
    // Pieces between bars alternate between name and patterns, and patterns are split at
    // semicolons. In the third case blanks are trimmed and empty patterns dropped, so "*.a; *.b
    // ;;" gives *.a and *.b.
    const Case cases[] = {
        {u"图形文件(*.bmp;*.ico)|*.bmp;*.ico||", {{u"图形文件(*.bmp;*.ico)", {u"*.bmp", u"*.ico"}}}},
        {u"表格(*.xls)|*.xls|所有文件(*.*)|*.*||", {{u"表格(*.xls)", {u"*.xls"}}, {u"所有文件(*.*)", {u"*.*"}}}},
        {u"A|*.a; *.b ;;|", {{u"A", {u"*.a", u"*.b"}}}},
        {u"A|*.a", {{u"A", {u"*.a"}}}},     // without the closing bars
        {u"A|*.a|B||", {{u"A", {u"*.a"}}}}, // a name without patterns
        {u"A||B|*.b||", {}},                // the empty piece ends the list
        {u"", {}},
    };
    for (const Case& c : cases) {
        const std::vector<platform::FileFilter> filters = platform::ParseFileFilter(c.text);
        // Stops the test on a wrong count, since the loop below indexes both lists.
        ASSERT_EQ(filters.size(), c.expected.size()) << platform::WideToUtf8(c.text);
        for (std::size_t i = 0; i < filters.size(); ++i) {
            EXPECT_EQ(filters[i].name, c.expected[i].first);
            EXPECT_EQ(filters[i].patterns, c.expected[i].second);
        }
    }
}

TEST_F(HookedFileDialog, AsksWithTheFormsTitleNameExtensionFiltersAndFlags)
{
    // The request is recorded before the cancel is returned, so it can still be inspected.
    Answer(std::nullopt);
    // The extension is given as a pattern, and "*.db" must reach the request as "db". No title is
    // set, so the default 打开 is expected.
    CFileDialog open(TRUE, u"*.db", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     u"数据文件(*.bak;*.db;*.qor)|*.bak;*.db;*.qor||");
    EXPECT_EQ(open.DoModal(), IDCANCEL);

    CFileDialog save(FALSE, u"xls", u"\\tmp\\报表.xls", OFN_OVERWRITEPROMPT, u"表格(*.xls)|*.xls|所有文件(*.*)|*.*||");
    // Changes made to m_ofn after construction must still reach the request.
    save.m_ofn.lpstrTitle = u"导出到Excel";
    save.m_ofn.nFilterIndex = 2;
    EXPECT_EQ(save.DoModal(), IDCANCEL);

    ASSERT_EQ(m_asked.size(), 2u);
    EXPECT_TRUE(m_asked[0].open);
    EXPECT_EQ(m_asked[0].title, CString(u"打开"));
    EXPECT_EQ(m_asked[0].defaultExt, CString(u"db"));
    EXPECT_EQ(m_asked[0].fileName, CString());
    ASSERT_EQ(m_asked[0].filters.size(), 1u);
    EXPECT_EQ(m_asked[0].filters[0].patterns.size(), 3u);
    EXPECT_EQ(m_asked[0].flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);

    EXPECT_FALSE(m_asked[1].open);
    EXPECT_EQ(m_asked[1].title, CString(u"导出到Excel"));
    EXPECT_EQ(m_asked[1].fileName, CString(u"\\tmp\\报表.xls"));
    EXPECT_EQ(m_asked[1].filters.size(), 2u);
    EXPECT_EQ(m_asked[1].filterIndex, 2);
    EXPECT_EQ(save.GetPathName(), CString()); // a cancelled dialog chose nothing
}

TEST_F(HookedFileDialog, AnAnswerComesBackInTheProgramsFormWithTheDefaultExtension)
{
    const CString root = FromNative(m_folder.Root());
    struct Case {
        CString answer;
        const char16_t* defExt;
        CString path;
        const char16_t* name;
        const char16_t* ext;
        const char16_t* title;
    };
    // The default extension is added only when the file name has none: 报表 becomes 报表.xls, while
    // 报表.csv stays as it is. Without a default extension the name is left alone.
    const Case cases[] = {
        {root + u"\\报表", u"xls", root + u"\\报表.xls", u"报表.xls", u"xls", u"报表"},
        {root + u"\\报表.csv", u"xls", root + u"\\报表.csv", u"报表.csv", u"csv", u"报表"},
        {root + u"\\a", u"*.db", root + u"\\a.db", u"a.db", u"db", u"a"},
        {root + u"\\a", nullptr, root + u"\\a", u"a", u"", u"a"},
        // A dot in a folder's name is no extension of the file.
        {root + u"\\v1.2\\b", u"txt", root + u"\\v1.2\\b.txt", u"b.txt", u"txt", u"b"},
        // The native form of the same folder.
        {CString(platform::Utf8ToWide((m_folder.Root() / "c").string()).c_str()), u"txt", root + u"\\c.txt", u"c.txt",
         u"txt", u"c"},
    };
    for (const Case& c : cases) {
        Answer(c.answer);
        CFileDialog save(FALSE, c.defExt, u"x", OFN_OVERWRITEPROMPT, u"表格(*.xls)|*.xls||");
        ASSERT_EQ(save.DoModal(), IDOK) << platform::WideToUtf8(c.answer.str());
        EXPECT_EQ(save.GetPathName(), c.path);
        // Code that reads the structure directly must see the same completed path as GetPathName.
        EXPECT_EQ(CString(save.m_ofn.lpstrFile), c.path);
        EXPECT_EQ(save.GetFileName(), CString(c.name));
        EXPECT_EQ(save.GetFileExt(), CString(c.ext));
        EXPECT_EQ(save.GetFileTitle(), CString(c.title));
        // The folder is everything before the last backslash, without the separator.
        EXPECT_EQ(save.GetFolderPath(), c.path.Left(c.path.ReverseFind(u'\\')));
    }
}

TEST_F(HookedFileDialog, FlagsThatNeedAFileOrFolderTurnAWrongAnswerIntoCancel)
{
    const CString root = FromNative(m_folder.Root());
    struct Case {
        DWORD flags;
        CString answer;
        INT_PTR result;
    };
    // OFN_FILEMUSTEXIST needs an existing file, OFN_PATHMUSTEXIST only the folder around it.
    // Without either, even a path in a missing folder is accepted, but an empty answer still
    // counts as cancel.
    const Case cases[] = {
        {OFN_FILEMUSTEXIST, root + u"\\old.bak", IDOK},
        {OFN_FILEMUSTEXIST, root + u"\\missing.bak", IDCANCEL},
        {OFN_FILEMUSTEXIST, root, IDCANCEL}, // a folder is no file
        {OFN_PATHMUSTEXIST, root + u"\\new.bak", IDOK},
        {OFN_PATHMUSTEXIST, root + u"\\nofolder\\new.bak", IDCANCEL},
        {0, root + u"\\nofolder\\new.bak", IDOK},
        {0, CString(), IDCANCEL},
    };
    for (const Case& c : cases) {
        Answer(c.answer);
        CFileDialog open(TRUE, nullptr, nullptr, c.flags | OFN_HIDEREADONLY, u"备份(*.bak)|*.bak||");
        EXPECT_EQ(open.DoModal(), c.result) << platform::WideToUtf8(c.answer.str()) << " " << c.flags;
        if (c.result == IDCANCEL) {
            EXPECT_EQ(open.GetPathName(), CString());
        }
    }
}

TEST_F(HookedFileDialog, TheChosenFilterIsAnsweredBack)
{
    // Index 2 is the second pair, B with *.b, and must come back in nFilterIndex.
    Answer(FromNative(m_folder.Root() / "x.txt"), 2);
    CFileDialog save(FALSE, nullptr, nullptr, 0, u"A|*.a|B|*.b||");
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.m_ofn.nFilterIndex, 2u);
}

// The real dialog: Qt's own, with the filters, title, folder and suffix asked for.
TEST(QtFileDialog, ShowsTheFormAndAnswersTheChosenFile)
{
    Folder folder;
    QString title;
    QStringList filters;
    QString directory;
    bool seen = false;
    // Polls for the dialog while DoModal runs; the timer goes with the test.
    QTimer poll;
    poll.setInterval(10);
    // DoModal runs its own event loop, so this fires while the call below is still waiting. The
    // seen flag keeps later ticks from accepting a second time.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || seen)
            return;
        seen = true;
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        directory = dialog->directory().absolutePath();
        // Chosen without a suffix, so the .xls in the final name has to come from the default
        // extension.
        dialog->selectFile(QStringLiteral("新报表"));
        // accept is protected in QFileDialog but public in QDialog; being virtual, the call still
        // runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept(); // the file dialog checks the name on its way
    });
    poll.start();

    const CString start = FromNative(folder.Root() / "报表.xls");
    CFileDialog save(FALSE, u"xls", start, OFN_OVERWRITEPROMPT, u"表格(*.xls)|*.xls|所有文件(*.*)|*.*||");
    save.m_ofn.lpstrTitle = u"导出";
    ASSERT_EQ(save.DoModal(), IDOK);
    // Without this, a dialog that never appeared would show up only as empty captured values.
    ASSERT_TRUE(seen);
    EXPECT_EQ(title, QStringLiteral("导出"));
    // Each name is followed by its patterns in Qt's form, and *.* turns into *, which also matches
    // names without a dot.
    EXPECT_EQ(filters, (QStringList{QStringLiteral("表格(*.xls) (*.xls)"), QStringLiteral("所有文件(*.*) (*)")}));
    // The temporary directory may be reached through a symbolic link, so the resolved path is
    // compared.
    EXPECT_EQ(fs::path(directory.toStdString()), fs::canonical(folder.Root()));
    EXPECT_EQ(save.GetFileName(), CString(u"新报表.xls"));
    EXPECT_EQ(save.GetFolderPath(), FromNative(fs::canonical(folder.Root())));
}

TEST(QtFileDialog, CancelAnswersIdCancel)
{
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    poll.start();
    CFileDialog open(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, u"A|*.a||");
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    EXPECT_EQ(open.GetPathName(), CString());
}

} // namespace
