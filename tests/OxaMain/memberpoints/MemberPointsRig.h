#pragma once
// What the points history's and the levels' tests share: a signed-in client on
// its own store with a recorder in front, customers made members with levels
// and points, points rows written with their times, the store read back around
// the recorder, and a dialog made modeless beside the test.
#include "GuiWait.h"
#include "RecordedMoneyTest.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/CodePage.h>
#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace oxa::test {

class MemberPointsTest : public RecordedMoneyTest {
  protected:
    void SetUp() override
    {
        g_pMainDlg = &h.Main();
        ClientHarness::TakeBoxes();
        ClientHarness::AnswerBoxesWith(1);
    }
    void TearDown() override
    {
        StopRecording();
        ClientHarness::TakeBoxes();
        Settle();
    }

    // ---- the store, around the recorder ----
    Json::Value Store(Json::Value request) { return h.Raw(std::move(request)); }
    void Sql(const std::string& sql)
    {
        Json::Value request;
        request["cmd"] = "exec_sql";
        request["sql"] = sql;
        const Json::Value reply = Store(request);
        ASSERT_EQ(reply["rst"].asInt(), 1) << sql << reply.toStyledString();
    }
    int NewLevel(const std::string& name, double disc)
    {
        Json::Value request;
        request["cmd"] = "level.i";
        request["name"] = name;
        request["disc"] = disc;
        return RawNewId(request);
    }
    // A customer of that name made a member of the level with the points.
    int NewMember(const std::string& name, int points = 0, int levelId = 1, const std::string& mobile = "")
    {
        const int companyId = NewPartner(1, name);
        Json::Value request;
        request["cmd"] = "member.i";
        request["company_id"] = companyId;
        request["level_id"] = levelId;
        request["mobile"] = mobile;
        const int id = RawNewId(request);
        if (points != 0)
            Sql("UPDATE members SET cur_score = " + std::to_string(points) + " WHERE id = " + std::to_string(id));
        return id;
    }
    // One points row at its own time (the history lists the newest first).
    void NewScoreRow(int memberId, double amt, int score, int tye, const std::string& remark, const std::string& at)
    {
        Sql("INSERT INTO scores (member_id, amt, score, tye, remark, sale_id, create_at, revise_at, sync_g) VALUES (" +
            std::to_string(memberId) + ", " + std::to_string(amt) + ", " + std::to_string(score) + ", " +
            std::to_string(tye) + ", '" + remark + "', 0, '" + at + "', '" + at + "', '')");
    }
    int StoredPoints(int memberId)
    {
        Json::Value request;
        request["cmd"] = "member.q";
        request["flds"] = "id,cur_score";
        const Json::Value reply = Store(request);
        const int row = RowWithId(reply, memberId);
        return row < 0 ? -1 : JsonInt(Cell(reply, static_cast<Json::ArrayIndex>(row), "cur_score"));
    }
    Json::Value StoredHistory(int memberId)
    {
        Json::Value request;
        request["cmd"] = "member.score.q";
        request["id"] = memberId;
        return Store(request);
    }
    Json::Value StoredLevels()
    {
        Json::Value request;
        request["cmd"] = "level.q";
        return Store(request);
    }
    int StoredRule()
    {
        Json::Value request;
        request["cmd"] = "level.yuan.r";
        return Store(request)["yuan"].asInt();
    }

    // ---- what the client sent ----
    int CountSent(const std::string& cmd) const
    {
        int n = 0;
        for (const std::string& sent : Sent())
            n += sent == cmd ? 1 : 0;
        return n;
    }

    // ---- the dialog ----
    template <class Dialog> static void Open(Dialog& dlg)
    {
        ASSERT_TRUE(dlg.Create(Dialog::IDD, nullptr));
        dlg.ShowWindow(SW_SHOW);
        Settle();
    }
    template <class Dialog> static void Press(Dialog& dlg, int id)
    {
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg.m_hWnd, id)));
        Settle();
    }
    static void Type(CWnd& dlg, int id, const CString& text) { dlg.SetDlgItemText(id, text); }
    static CString TextOf(CWnd& dlg, int id)
    {
        CString text;
        dlg.GetDlgItemText(id, text);
        return text;
    }
    static bool Shown(CWnd& dlg, int id)
    {
        return (GetWindowLongW(GetDlgItem(dlg.m_hWnd, id), GWL_STYLE) & WS_VISIBLE) != 0;
    }
    static std::string Cell8(HWND grid, long col, long row) { return Utf8(CUtils::GetCellText(grid, col, row)); }
    // The boxes shown since the last call, "icon:text" each.
    static std::vector<std::string> Boxes()
    {
        std::vector<std::string> shown;
        for (const ShownBox& box : ClientHarness::TakeBoxes())
            shown.push_back(std::to_string(box.iconKind) + ":" + Utf8(box.text));
        return shown;
    }
};

} // namespace oxa::test
