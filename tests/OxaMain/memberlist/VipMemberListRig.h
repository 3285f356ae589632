#pragma once
// The member page over a real service: customers and members made through the
// client, dates moved with SQL, the page made on a host window with stand-ins
// for the other member dialogs that note how they were asked.
#include "ClientHarness.h"
#include "GuiWait.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "members/DlgVIPMember.h"

#include <platform/CodePage.h>
#include <platform/Time.h>
#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace oxa::test {

inline std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// The way back from Utf8, for test data written as UTF-8 literals. It goes through a C string, so
// text ends at the first null character.
inline CString Wide(const std::string& text)
{
    return CString(platform::Utf8ToWide(text).c_str());
}

// A reply cell as text, numbers written plainly.
inline std::string Plain(const Json::Value& value)
{
    // Whole numbers are tried before doubles, so a stored 5 reads "5"; a value with a fraction
    // gets the six decimals of to_string, 2.5 becoming "2.500000".
    if (value.isIntegral())
        return std::to_string(value.asLargestInt());
    if (value.isDouble())
        return std::to_string(value.asDouble());
    return Utf8(JsonText(value));
}

// The page with its dialogs stood in: each call noted as "what|arguments".
class StoodInMemberPage : public CDlgVIPMember {
  public:
    // In the order of the calls, with the arguments after bars, such as "care|0" for RunCare(0).
    std::vector<std::string> calls;
    std::function<void()> inside; // runs inside each stood-in dialog
    // What the card dialog answers. The default is a cancelled card; a test sets IDOK to see what
    // the page does after a saved one.
    INT_PTR cardResult = IDCANCEL;

  protected:
    INT_PTR RunImport() override { return Note("import"); }
    INT_PTR RunCard(const CString& strIds, int nPosition) override
    {
        // Note's own IDOK is dropped here, so that the test's choice in cardResult counts.
        Note("card|" + Utf8(strIds) + "|" + std::to_string(nPosition));
        return cardResult;
    }
    INT_PTR RunHistory(const CString& strName, const CString& strCardNo, const CString& strPoints) override
    {
        return Note("history|" + Utf8(strName) + "|" + Utf8(strCardNo) + "|" + Utf8(strPoints));
    }
    INT_PTR RunCare(int nMode) override { return Note("care|" + std::to_string(nMode)); }
    INT_PTR RunLevels() override { return Note("levels"); }

  private:
    INT_PTR Note(const std::string& call)
    {
        // Noted before the hook runs, so the hook already finds its own call in the list. The hook
        // stands for what happens while the dialog is open, such as a change in the store.
        calls.push_back(call);
        if (inside)
            inside();
        return IDOK;
    }
};

class MemberListRig : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The global main window pointer is set before any page is made, so page code that goes
        // through it finds the harness's window.
        g_pMainDlg = &h.Main();
        // Message boxes are answered with 1, the value of IDOK, instead of waiting for a user.
        ClientHarness::AnswerBoxesWith(1);
        // A popup without WS_VISIBLE that is not shown later either, so the page on it is never
        // really on the screen.
        m_host = CreateWindowExW(0, u"#32770", u"", WS_POPUP, 0, 0, 1100, 700, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_host, nullptr);
    }
    void TearDown() override
    {
        // The page goes before its host: destroying the host first would take the child window
        // with it while m_page still holds the object.
        if (m_page && m_page->GetSafeHwnd() != nullptr)
            m_page->DestroyWindow();
        m_page.reset();
        ::DestroyWindow(m_host);
        ClientHarness::TakeBoxes();
    }

    StoodInMemberPage& Open(int width = 1000, int height = 600)
    {
        m_page = std::make_unique<StoodInMemberPage>();
        EXPECT_TRUE(m_page->Create(CDlgVIPMember::IDD, CWnd::FromHandle(m_host)));
        m_page->MoveWindow(0, 0, width, height, TRUE);
        m_page->ShowWindow(SW_SHOW);
        // Lets the messages queued by the opening and the sizing run before the test reads the
        // grid.
        Settle();
        return *m_page;
    }

    // ---- the store ----
    int Customer(const char* name, const char* pinyin = "", const char* mobile = "")
    {
        Json::Value reply;
        EXPECT_TRUE(CMVGetJsonData().AddCompany(1, Wide(name), Wide(pinyin), u"", u"", Wide(mobile), u"", u"", u"", u"", u"",
                                                u"0", u"", reply))
            << name;
        return JsonInt(JsonMember(reply, "id"));
    }
    int Level(const char* name, const char* disc)
    {
        Json::Value reply;
        EXPECT_TRUE(CMVGetJsonData().AddMemberLevel(Wide(name), Wide(disc), reply)) << name;
        return JsonInt(JsonMember(reply, "id"));
    }
    // A customer made a member; answers the member's id. The list orders by the customer's pinyin.
    int Member(const char* name, const char* mobile = "", const char* code = "", const char* birthday = "",
               int level = 1, int sex = 1, const char* pinyin = "")
    {
        // Only the name and the pinyin go to the customer. The mobile is stored with the member,
        // and the customer's own stays empty.
        const int company = Customer(name, pinyin);
        Json::Value reply;
        EXPECT_TRUE(CMVGetJsonData().AddMember(company, level, sex, Wide(code), u"联系人", Wide(mobile), u"",
                                               Wide(birthday), u"", u"", u"", u"", u"", reply))
            << name;
        return JsonInt(JsonMember(reply, "id"));
    }
    void Sql(const std::string& sql)
    {
        Json::Value reply;
        EXPECT_TRUE(CMVGetJsonData().ExecSql(Wide(sql), reply)) << sql;
    }
    // The first cell of the first row as text. No row gives an empty string, just as an empty cell
    // does, and the success of the statement is not checked.
    std::string Cell(const std::string& sql)
    {
        Json::Value reply;
        CMVGetJsonData().SelectSql(Wide(sql), reply);
        const Json::Value& rows = ReplyRows(reply);
        return rows.size() > 0 ? Plain(RowCell(rows[0], 0)) : std::string();
    }


    // A day counted from today, as the store writes dates.
    static std::string DayFromToday(int days, int yearsBack = 0)
    {
        // The days are added first and the years taken off the result, so a turn of the year is
        // kept: on 30 December 2026, 3 days and 30 years back give 1997-01-02.
        CTime day = CTime::GetCurrentTime() + CTimeSpan(days, 0, 0, 0);
        CString text;
        text.Format(u"%04d-%02d-%02d", day.GetYear() - yearsBack, day.GetMonth(), day.GetDay());
        return Utf8(text);
    }

    // ---- the page ----
    // "name/linkman/mobile/level/points" per filled row.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        const HWND grid = m_page->Grid();
        // Rows count from 1, and RowCount ends the loop before any unfilled rows of the grid.
        for (long row = 1; row <= m_page->RowCount(); ++row) {
            std::string text;
            for (long col : {CDlgVIPMember::COL_NAME, CDlgVIPMember::COL_LINKMAN, CDlgVIPMember::COL_MOBILE,
                             CDlgVIPMember::COL_LEVEL, CDlgVIPMember::COL_POINTS})
                text += (text.empty() ? "" : "/") + Utf8(CUtils::GetCellText(grid, col, row));
            // Empty cells after the name keep their slashes, so a member without a mobile shows
            // two in a row and the later fields stay in their places.
            rows.push_back(text);
        }
        return rows;
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (long row = 1; row <= m_page->RowCount(); ++row)
            names.push_back(Utf8(CUtils::GetCellText(m_page->Grid(), CDlgVIPMember::COL_NAME, row)));
        return names;
    }
    static std::vector<std::string> Lines(const CStringArray& lines)
    {
        std::vector<std::string> out;
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            out.push_back(Utf8(lines[i]));
        return out;
    }
    void Search(const char16_t* text)
    {
        ::SetWindowTextW(::GetDlgItem(m_page->GetSafeHwnd(), CDlgVIPMember::IDC_SEARCH), text);
        Click(CDlgVIPMember::IDC_FIND);
    }
    // Sent to the page and not to the button, so the handler runs even when the button is disabled
    // or hidden; a test that cares must check that separately.
    void Click(int id) { m_page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // A button cell pressed: the active cell is on it, as the grid's press leaves it.
    void PressCell(long col, long row)
    {
        // The notice below carries no cell of its own, only the grid's id and window, so the
        // active cell has to be set first for the page to know which button was meant.
        SSSetActiveCell(m_page->Grid(), col, row);
        m_page->SendMessage(WM_COMMAND, MAKEWPARAM(CDlgVIPMember::IDC_GRID, SSN_BUTTONCLICKED),
                            reinterpret_cast<LPARAM>(m_page->Grid()));
        // The click notice follows the button notice and does carry its cell. The struct may live
        // on the stack, as SendMessage returns only after the page has read it.
        SS_CELLCOORD cell{col, row};
        m_page->SendMessage(SSM_CLICK, CDlgVIPMember::IDC_GRID, reinterpret_cast<LPARAM>(&cell));
    }
    // Shown on the page (the host window itself stays hidden).
    bool Shown(int id) { return (::GetWindowLongW(::GetDlgItem(m_page->GetSafeHwnd(), id), GWL_STYLE) & WS_VISIBLE) != 0; }

    // Declared first and so destroyed last, after the page that works with its main window and
    // service.
    ClientHarness h;
    HWND m_host = nullptr;
    std::unique_ptr<StoodInMemberPage> m_page;
};

} // namespace oxa::test
