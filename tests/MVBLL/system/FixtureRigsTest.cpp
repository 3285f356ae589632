// The shared rigs: log capture and message-box answerer.
#include <MVBLL/LibraryMessage.h>

#include <LogCapture.h>
#include <MessageAnswerer.h>
#include <PrintText.h>

#include <platform/SuperLog.h>
#include <platform/mfc/MessageBox.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using oxa::test::LogCapture;
using oxa::test::MessageAnswerer;
using Lines = std::vector<std::string>;

// Captures stack: the newest one receives the log, and the end of its scope hands the log back to
// the one around it.
TEST(LegacyFixture, LogCapturesNestForgetAndDropTheTimeAndLevel)
{
    LogCapture outer;
    // The line end passed here does not become part of the captured line: the last check expects
    // plain "outer one".
    CSuperLog::WriteLog(u"outer one\r\n", enLogWarning);
    {
        LogCapture inner;
        EXPECT_TRUE(inner.Lines().empty());
        CSuperLog::WriteLog(u"inner");
        EXPECT_EQ(inner.Lines(), Lines{"inner"});
        inner.Forget();
        EXPECT_TRUE(inner.Lines().empty());
        // Spaces around the text are kept, unlike a line end.
        CSuperLog::WriteLog(u" kept  ");
        EXPECT_EQ(inner.All(), " kept  \n");
    }
    // The outer capture gets the log back and never saw the inner lines.
    CSuperLog::WriteLog(u"outer two");
    EXPECT_EQ(outer.Lines(), (Lines{"outer one", "outer two"}));
}

TEST(LegacyFixture, MessageAnswererKeepsTheBoxesAndGivesTheOneBefore)
{
    // IDNO must outlast the inner rig, which answers an MB_OK box with IDOK by default and gives
    // IDYES after Answer.
    MessageAnswerer outer(IDNO);
    {
        MessageAnswerer inner;
        EXPECT_EQ(LibraryMessageBox(u"一", MB_OK), IDOK);
        inner.Answer(IDYES);
        EXPECT_EQ(LibraryMessageBox(u"二", MB_YESNO | MB_ICONQUESTION), IDYES);
        EXPECT_EQ(inner.texts(), (std::vector<CString>{u"一", u"二"}));
        EXPECT_EQ(inner.types(), (std::vector<UINT>{MB_OK, MB_YESNO | MB_ICONQUESTION}));
    }
    EXPECT_TRUE(outer.texts().empty());
    EXPECT_EQ(LibraryMessageBox(u"三", MB_YESNO), IDNO);
    EXPECT_EQ(outer.texts(), std::vector<CString>{u"三"});
}

} // namespace
