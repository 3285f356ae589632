// The folder test and the skin theme of the frames.
#include "FrameworkTestSupport.h"

#include "framework/FolderExists.h"
#include "framework/Theme.h"

#include <platform/Paths.h>

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using oxa::test::ScratchFolder;

// The current folder of the process, as the system writes paths.
CString CurrentFolder()
{
    // The zeroed buffer turns into an empty string if the call writes nothing, so a failure never
    // yields stray characters.
    char16_t buffer[MAX_PATH * 4] = {};
    ::GetCurrentDirectoryW(MAX_PATH * 4, buffer);
    return buffer;
}

// Fixture with a small tree of folders and files, and that tree's root as the current folder,
// because some cases pass relative paths such as "abc" that only resolve from there.
class FolderExistsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        m_folder.MakeFolder("Work/UserCfg");
        m_folder.Write("Work/file.txt", "x");
        // "abc" and "a.b" are both three characters long, the length of a drive root such as C:\,
        // but one is a folder and the other a file.
        m_folder.MakeFolder("abc");
        m_folder.Write("a.b", "x");
        // Must be read before the change below. The current folder belongs to the whole process,
        // so TearDown needs it to put later tests back where they were.
        m_was = CurrentFolder();
        ASSERT_TRUE(::SetCurrentDirectoryW(m_folder.Path()));
    }
    // Leaves the scratch folder before it is deleted: the fixture's members are destroyed only
    // after TearDown has run.
    void TearDown() override { ::SetCurrentDirectoryW(m_was); }

    ScratchFolder m_folder;
    CString m_was;
};

TEST_F(FolderExistsTest, AnswersForFoldersOnly)
{
    const CString root = m_folder.Path();
    struct Case {
        const char* name;
        CString path;
        BOOL expected;
    } cases[] = {
        {"empty", u"", FALSE},
        {"missing", root + u"\\Work\\NoSuch", FALSE},
        {"missing below a file", root + u"\\Work\\file.txt\\x", FALSE},
        {"a file", root + u"\\Work\\file.txt", FALSE},
        {"a folder", root + u"\\Work\\UserCfg", TRUE},
        {"a folder in another case", root + u"\\work\\usercfg", TRUE},
        {"a folder with a trailing backslash", root + u"\\Work\\UserCfg\\", FALSE},
        {"a folder with a trailing slash", root + u"/Work/UserCfg/", FALSE},
        // Three characters are no drive root here: searched like any other path.
        {"three characters naming a folder", u"abc", TRUE},
        {"three characters naming a file", u"a.b", FALSE},
        {"three characters naming nothing", u"C:\\", FALSE},
        {"three characters ending in a separator", u"ab\\", FALSE},
    };
    // The label is printed on a mismatch, and EXPECT lets the remaining cases run.
    for (const Case& c : cases)
        EXPECT_EQ(FolderExists(c.path), c.expected) << c.name;
}

// The theme's program folder is one of the test's own, through the module-name override.
class ThemeTest : public ::testing::Test {
  protected:
    // Remembers the starting folder because LoadHeadImages moves the process into the program
    // folder.
    void SetUp() override { m_was = CurrentFolder(); }
    void TearDown() override
    {
        // The override and the current folder both outlive a test, so each is reset here even when
        // the test ended early on an ASSERT.
        platform::SetModuleFileNameOverride(nullptr);
        ::SetCurrentDirectoryW(m_was);
    }
    // The program as if it ran from `folder` under the given file name.
    static void RunFrom(const std::string& folder, const char* program = "OxaMain")
    {
        // Only the path is handed over; the scratch-folder tests create no file under the
        // program's name.
        platform::SetModuleFileNameOverride(platform::FromNativePath(folder + "/" + program));
    }
    // The folder of the test program, where the generated skin is linked.
    static std::string TestProgramFolder()
    {
        char path[4096] = {};
        // readlink adds no terminator and returns the byte count, or -1 on failure. The string is
        // built from that count, so a failure gives an empty string.
        const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
        const std::string exe(path, n > 0 ? static_cast<std::size_t>(n) : 0);
        // Cuts the file name and the slash before it: "/a/b/Test" becomes "/a/b".
        return exe.substr(0, exe.rfind('/'));
    }
    static QImage Generated(const char* name)
    {
        // Read with QImage directly, not through CTheme, so the expected sizes don't depend on the
        // code under test. A file that can't be read gives a null image.
        return QImage(QString::fromStdString(TestProgramFolder() + "/Skin2/headpic/" + name));
    }

    CString m_was;
};

TEST_F(ThemeTest, IsEmptyUntilLoaded)
{
    const CTheme theme;
    EXPECT_EQ(theme.m_nFrameTopHeight, 0);
    EXPECT_EQ(theme.m_nFrameBottomHeight, 0);
    EXPECT_EQ(theme.m_nHeadLineWidth, 0);
    EXPECT_EQ(theme.m_nHeadTopHeight, 0);
    EXPECT_EQ(theme.m_nHeadBottomHeight, 0);
    EXPECT_FALSE(theme.m_imgBackTL.IsValid());
    EXPECT_FALSE(theme.m_imgTitle.IsValid());
}

TEST_F(ThemeTest, AnEmptyImageFolderLeavesEveryMeasureAtZero)
{
    ScratchFolder program;
    // The picture folder exists but holds nothing, so every load in it has to fail.
    program.MakeFolder("Skin2/headpic");
    RunFrom(program.Native());
    CTheme theme;
    theme.LoadHeadImages();
    EXPECT_EQ(theme.m_nFrameTopHeight, 0);
    EXPECT_EQ(theme.m_nFrameBottomHeight, 0);
    EXPECT_EQ(theme.m_nHeadLineWidth, 0);
    EXPECT_EQ(theme.m_nHeadTopHeight, 0);
    EXPECT_EQ(theme.m_nHeadBottomHeight, 0);
    EXPECT_FALSE(theme.m_imgPreview.IsValid());
}

TEST_F(ThemeTest, TheProgramFolderBecomesTheCurrentFolderWhateverTheProgramsName)
{
    // The names differ in extension and letter case; none of that may change the resulting folder.
    for (const char* program : {"OxaMain", "OxaMain.exe", "OXAMAIN.EXE", "oxamain.Exe"}) {
        // Both folders are new in each pass, and the pass returns to m_was before their
        // destructors delete them.
        ScratchFolder elsewhere;
        ScratchFolder folder;
        // Starting somewhere other than the program folder ensures the check below can pass only
        // if the load itself changed the folder.
        ASSERT_TRUE(::SetCurrentDirectoryW(elsewhere.Path()));
        RunFrom(folder.Native(), program);
        CTheme theme;
        theme.LoadHeadImages();
        EXPECT_EQ(CurrentFolder(), folder.Path()) << program;
        ::SetCurrentDirectoryW(m_was);
    }
}

TEST_F(ThemeTest, MeasuresComeFromTheGeneratedPictures)
{
    const QImage backTL = Generated("BackTL.bmp");
    const QImage backBL = Generated("BackBL.bmp");
    const QImage headTL = Generated("HeadTL.bmp");
    const QImage headBL = Generated("HeadBL.bmp");
    const QImage headLine = Generated("HeadLine.bmp");
    // A null QImage has height and width 0, the same as an unloaded theme's measures, so without
    // this check the comparisons could pass with no picture read.
    ASSERT_FALSE(backTL.isNull() || backBL.isNull() || headTL.isNull() || headBL.isNull() || headLine.isNull());

    RunFrom(TestProgramFolder());
    CTheme theme;
    theme.LoadHeadImages();
    // Each height is taken from the left corner piece of its row; the line is the one picture
    // measured by width.
    EXPECT_EQ(theme.m_nFrameTopHeight, backTL.height());
    EXPECT_EQ(theme.m_nFrameBottomHeight, backBL.height());
    EXPECT_EQ(theme.m_nHeadTopHeight, headTL.height());
    EXPECT_EQ(theme.m_nHeadBottomHeight, headBL.height());
    EXPECT_EQ(theme.m_nHeadLineWidth, headLine.width());
    // The slot in a failure message is the index in this list from 0, so slot 8 is m_imgPreview.
    const CxImage* images[] = {&theme.m_imgBackTL,   &theme.m_imgBackTM, &theme.m_imgBackTR, &theme.m_imgBaseLine,
                               &theme.m_imgBackBL,   &theme.m_imgBackBM, &theme.m_imgBackBR, &theme.m_imgBackCenter,
                               &theme.m_imgPreview,  &theme.m_imgHeadTL, &theme.m_imgHeadTM, &theme.m_imgHeadTR,
                               &theme.m_imgHeadBL,   &theme.m_imgHeadBM, &theme.m_imgHeadBR, &theme.m_imgHeadLine,
                               &theme.m_imgHeadBack, &theme.m_imgTitle};
    for (std::size_t i = 0; i < std::size(images); ++i)
        EXPECT_TRUE(images[i]->IsValid()) << "slot " << i;
}

TEST_F(ThemeTest, AReloadWithoutPicturesKeepsTheMeasuresButNotTheImages)
{
    RunFrom(TestProgramFolder());
    CTheme theme;
    theme.LoadHeadImages();
    const int top = theme.m_nFrameTopHeight;
    const int line = theme.m_nHeadLineWidth;
    // With a zero here, the comparisons after the reload would also hold for a theme that had
    // never loaded.
    ASSERT_GT(top, 0);

    ScratchFolder empty;
    // Two ways to fail are covered: BackTL.bmp exists but holds no picture, while HeadLine.bmp
    // doesn't exist at all.
    empty.Write("Skin2/headpic/BackTL.bmp", "not a picture");
    RunFrom(empty.Native());
    // The same object loads again, so its old measures survive while the images of the first load
    // are dropped.
    theme.LoadHeadImages();
    EXPECT_EQ(theme.m_nFrameTopHeight, top);
    EXPECT_EQ(theme.m_nHeadLineWidth, line);
    EXPECT_FALSE(theme.m_imgBackTL.IsValid());
    EXPECT_FALSE(theme.m_imgHeadLine.IsValid());
}

} // namespace
