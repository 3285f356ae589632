// The fund statistics report's group-data switch: the operator's settings file
// in a program folder of this test's own. Only "1" sets the flag, at the opening
// and at every kind choice, each followed by the query; nothing clears it while
// the page lives, reopening does; a missing file, section or key reads as "0";
// and a period chosen in the list but not yet queried survives a kind choice.
#include "AccReportRig.h"

#include <platform/Paths.h>
#include <platform/Profile.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace oxa::test {
namespace {

class GroupDataSwitch : public AccReportRig {
  protected:
    void SetUp() override
    {
        AccReportRig::SetUp();
        // The page takes the program's folder for its work folder.
        folder = std::filesystem::temp_directory_path() / ("group-data-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder / "UserCfg");
        const CString native = platform::Utf8ToWide(folder.string()).c_str();
        platform::SetModuleFileNameOverride(native + u"/OxaMain");
        settings = platform::Utf8ToWide((folder / "UserCfg" / "SysSetting.ini").string()).c_str();
    }
    void TearDown() override
    {
        AccReportRig::TearDown();
        platform::SetModuleFileNameOverride(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // The switch as the operator's settings hold it; nullptr takes the key out.
    void Switch(const char16_t* value)
    {
        WritePrivateProfileString(u"QUERYALLACC", u"SHOWACCGROUPDATA", value, settings);
    }
    int Queries() const
    {
        int n = 0;
        for (const std::string& cmd : Sent())
            n += cmd == "rpt.inout.stat" ? 1 : 0;
        return n;
    }

    std::filesystem::path folder;
    CString settings;
};

TEST_F(GroupDataSwitch, OnlyTheTextOneSetsTheFlagAtTheOpening)
{
    const struct {
        const char16_t* value; // nullptr: no such key
        BOOL flag;
    } cases[] = {{u"1", TRUE}, {u"0", FALSE}, {u"01", FALSE}, {u"true", FALSE}, {u" 1x", FALSE}, {nullptr, FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value != nullptr ? Utf8(c.value) : "none");
        Switch(c.value);
        Open();
        EXPECT_EQ(dlg->m_bGroupData, c.flag);
        EXPECT_EQ(Queries(), 1) << "the report is read either way";
        reportrig::ClosePageAndHost(dlg, owner);
        owner = reportrig::NewPageHost(1000, 620);
    }

    // No settings file at all.
    std::filesystem::remove_all(folder / "UserCfg");
    Open();
    EXPECT_EQ(dlg->m_bGroupData, FALSE);
    EXPECT_EQ(Queries(), 1);
}

TEST_F(GroupDataSwitch, AKindChoiceReadsItAgainAndNothingClearsItButReopening)
{
    // Six entries: three grid rows each would not fit the visible rows, one each does.
    const int rent = NewItem(u"房租收入", 1);
    for (int i = 0; i < 6; ++i)
        Entry(rent, u"100");
    Switch(u"0");
    Open();
    EXPECT_EQ(dlg->m_bGroupData, FALSE);

    Switch(u"1");
    recorder->Clear();
    ChooseKind(u"收入");
    EXPECT_EQ(dlg->m_bGroupData, TRUE);
    EXPECT_EQ(Queries(), 1);

    Switch(u"0");
    ChooseKind(u"全部");
    EXPECT_EQ(dlg->m_bGroupData, TRUE) << "never cleared while the page lives";

    // A period choice does not read it; the detail is sized as without it.
    Click(D::IDC_PERIOD_DROP);
    Switch(u"1");
    dlg->m_bGroupData = FALSE;
    CTime start, end;
    CDateListDlg::PeriodOfRow(2, reportrig::Today(), start, end);
    dlg->m_frame.m_pList->ApplyChoice(u"本年", start, end);
    Settle();
    EXPECT_EQ(dlg->m_bGroupData, FALSE);
    dlg->m_bGroupData = TRUE;
    DoubleClick(1, RowOf(u"房租收入"));
    ASSERT_EQ(dlg->m_nMode, 2);
    EXPECT_EQ(SSGetMaxRows(grid), dlg->m_frame.m_nVisibleRows) << "sized as without the flag";

    reportrig::ClosePageAndHost(dlg, owner);
    owner = reportrig::NewPageHost(1000, 620);
    Switch(u"0");
    Open();
    EXPECT_EQ(dlg->m_bGroupData, FALSE) << "a new page starts without it";
}

// The kind choice's query takes the period in the pickers: one chosen in the list and not yet queried
// is not put back to the last query's.
TEST_F(GroupDataSwitch, AKindChoiceKeepsAPeriodChosenBeforeIt)
{
    Open();
    Click(D::IDC_PERIOD_DROP);
    CTime start, end;
    CDateListDlg::PeriodOfRow(2, reportrig::Today(), start, end);
    dlg->m_frame.m_pList->ApplyChoice(u"本年", start, end);
    Settle();
    recorder->Clear();
    ChooseKind(u"支出");
    EXPECT_EQ(SentRequest("rpt.inout.stat")["from_on"].asString(), Utf8(reportrig::Today().Left(5) + u"01-01"));
    EXPECT_EQ(Utf8(ItemText(D::IDC_PERIOD)), "本年");
}

} // namespace
} // namespace oxa::test
