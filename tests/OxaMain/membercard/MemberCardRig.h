#pragma once
// A signed-in program folder with its own store for the member card and the
// import: customers, levels and members made around the client, the stored rows
// read back, and a modal dialog driven from inside its loop.
#include "ClientHarness.h"
#include "GuiWait.h"
#include "ModalScript.h"

#include <platform/CodePage.h>
#include <platform/afxwin.h>

#include <json/value.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace oxa::test {

inline std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

inline HWND Item(const CWnd& dlg, int id)
{
    return GetDlgItem(dlg.m_hWnd, id);
}

inline void Click(const CWnd& dlg, int id)
{
    SendMessageW(Item(dlg, id), BM_CLICK, 0, 0);
}

inline std::string Text(const CWnd& dlg, int id)
{
    return WindowText(Item(dlg, id));
}

inline void Put(const CWnd& dlg, int id, const char16_t* text)
{
    SetWindowTextW(Item(dlg, id), text);
}

inline bool Shown(const CWnd& dlg, int id)
{
    return IsWindowVisible(Item(dlg, id)) != FALSE;
}

inline bool Enabled(const CWnd& dlg, int id)
{
    return IsWindowEnabled(Item(dlg, id)) != FALSE;
}

class MemberCardRig {
  public:
    ClientHarness& Harness() { return m_harness; }

    // The id of a new record, 0 (with a failure) when the service refused it.
    int Add(const char* cmd, Json::Value request)
    {
        request["cmd"] = cmd;
        const Json::Value reply = m_harness.Raw(request);
        EXPECT_EQ(reply["rst"].asInt(), 1) << request.toStyledString() << reply.toStyledString();
        return reply["id"].asInt();
    }
    int Customer(const char* name, const char* pinyin, int tye = 1, double balance = 0)
    {
        Json::Value request;
        request["tye"] = tye;
        request["name"] = name;
        request["pinyin"] = pinyin;
        request["cur_amt"] = balance;
        return Add("company.i", request);
    }
    int Level(const char* name, double disc)
    {
        Json::Value request;
        request["name"] = name;
        request["disc"] = disc;
        return Add("level.i", request);
    }
    int Member(int companyId, int levelId, const char* mobile, const char* code = "", const char* birthday = "")
    {
        Json::Value request;
        request["company_id"] = companyId;
        request["level_id"] = levelId;
        request["sex"] = 2;
        request["mobile"] = mobile;
        request["code"] = code;
        request["birthday"] = birthday;
        return Add("member.i", request);
    }
    // One stored record, its fields as members.
    Json::Value Record(const char* table, int id, const char* flds)
    {
        Json::Value request;
        request["cmd"] = "rec.r";
        request["tbl"] = table;
        request["id"] = id;
        request["flds"] = flds;
        return m_harness.Raw(request);
    }
    Json::Value StoredMember(int id)
    {
        return Record("members", id,
                      "company_id,level_id,sex,code,linkman,mobile,tel,birthday,fax,qq,mail,addr,"
                      "cur_score,is_del");
    }
    // The live members as "customer/mobile", by the service's order.
    std::vector<std::string> Members()
    {
        Json::Value request;
        request["cmd"] = "member.q";
        request["flds"] = "company_name,mobile";
        std::vector<std::string> rows;
        const Json::Value reply = m_harness.Raw(request);
        EXPECT_EQ(reply["rst"].asInt(), 1) << reply.toStyledString();
        for (const Json::Value& row : reply["rows"])
            rows.push_back(row[0].asString() + "/" + row[1].asString());
        return rows;
    }
    ~MemberCardRig() { ClientHarness::TakeBoxes(); }

  private:
    ClientHarness m_harness;
};

struct ModalRun {
    INT_PTR result = 0;
    std::string failure;
};

// Runs the dialog modally; inside runs once it is up. With bEnd the dialog is
// then ended with IDABORT; without, inside must have ended it.
template <class Dialog> ModalRun RunModal(Dialog& dlg, const std::function<void()>& inside, bool bEnd = true)
{
    ModalRun run;
    ModalScript script([&dlg] { dlg.EndDialog(IDABORT); });
    script.WaitFor("the dialog is up", [&dlg] { return IsWindowVisible(dlg.m_hWnd) != FALSE; }).Do([&] {
        inside();
        Settle();
        if (bEnd)
            dlg.EndDialog(IDABORT);
    });
    script.Start();
    run.result = dlg.DoModal();
    run.failure = script.Failure();
    return run;
}

} // namespace oxa::test
