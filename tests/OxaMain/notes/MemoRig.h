#pragma once
// A signed-in program folder with its own store for the memo tests: memos
// written straight into x_ActiveNotes, the table's rows read back as text, and
// the small window steps the dialog tests share (the log and texts: the shell
// tests' ShellTestSupport.h).
#include "ClientHarness.h"
#include "GuiWait.h"
#include "ModalRun.h"
#include "ModalScript.h"
#include "ShellTestSupport.h"

#include <platform/CString.h>
#include <platform/CodePage.h>
#include <platform/afxwin.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::test {

inline HWND Item(const CWnd& dlg, int id)
{
    return GetDlgItem(dlg.m_hWnd, id);
}

inline void Click(const CWnd& dlg, int id)
{
    SendMessageW(Item(dlg, id), BM_CLICK, 0, 0);
}

inline std::string TextOf(HWND hwnd)
{
    char16_t buffer[1024] = {};
    GetWindowTextW(hwnd, buffer, 1023);
    return platform::WideToUtf8(std::u16string(buffer));
}

// One row of x_ActiveNotes as a test writes it.
struct Memo {
    int id = 0;
    std::string time;
    std::string content = "memo";
    int active = 1;
    int ahead = 0;
    int frequency = 0;
    std::string user = "老板";
    int lost = 0;
    int cancel = 0;
    int read = 0;
    int weekday = 0;
};

// "'" doubled: the text as an SQL literal's inside.
inline std::string SqlText(std::string text)
{
    for (std::size_t at = text.find('\''); at != std::string::npos; at = text.find('\'', at + 2))
        text.insert(at, 1, '\'');
    return "'" + text + "'";
}

class MemoRig {
  public:
    ClientHarness& Harness() { return m_harness; }
    CMVMainDlg& Main() { return m_harness.Main(); }

    void Sql(const std::string& sql)
    {
        Json::Value request;
        request["cmd"] = "exec_sql";
        request["sql"] = sql;
        const Json::Value reply = m_harness.Raw(request);
        ASSERT_EQ(reply["rst"].asInt(), 1) << sql << reply.toStyledString();
    }
    void Add(const Memo& m)
    {
        Sql("insert into x_ActiveNotes(ActiveNoteID, ActiveNoteTime, ActiveContent, IsActive, Aheadtime, Frequency, "
            "UserName, IsLost, IsCancel, IsRead, WeekDay) values(" +
            std::to_string(m.id) + ", " + SqlText(m.time) + ", " + SqlText(m.content) + ", " +
            std::to_string(m.active) + ", " + std::to_string(m.ahead) + ", " + std::to_string(m.frequency) + ", " +
            SqlText(m.user) + ", " + std::to_string(m.lost) + ", " + std::to_string(m.cancel) + ", " +
            std::to_string(m.read) + ", " + std::to_string(m.weekday) + ")");
    }
    // "id|time|content|active|ahead|frequency|user|lost|cancel|read|weekday" of every row, by ID.
    std::vector<std::string> Rows()
    {
        Json::Value request;
        request["cmd"] = "sele_sql";
        request["sql"] = "select ActiveNoteID, ActiveNoteTime, ActiveContent, IsActive, Aheadtime, Frequency, UserName, "
                         "IsLost, IsCancel, IsRead, WeekDay from x_ActiveNotes order by ActiveNoteID";
        const Json::Value reply = m_harness.Raw(request);
        EXPECT_EQ(reply["rst"].asInt(), 1) << reply.toStyledString();
        std::vector<std::string> rows;
        for (const Json::Value& row : reply["rows"]) {
            std::string line;
            for (Json::ArrayIndex i = 0; i < row.size(); ++i)
                line += (i ? "|" : "") + (row[i].isString() ? row[i].asString() : row[i].toStyledString());
            // toStyledString ends numbers with a line break.
            std::erase(line, '\n');
            rows.push_back(line);
        }
        return rows;
    }
    // The CreateDate of a row.
    std::string CreateDate(int id)
    {
        Json::Value request;
        request["cmd"] = "sele_sql";
        request["sql"] = "select CreateDate from x_ActiveNotes where ActiveNoteID = " + std::to_string(id);
        const Json::Value reply = m_harness.Raw(request);
        return reply["rows"].empty() ? std::string() : reply["rows"][0][0].asString();
    }

  private:
    ClientHarness m_harness;
};

} // namespace oxa::test
