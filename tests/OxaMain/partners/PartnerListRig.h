/*
 * Drives one partner list page from a test, with the dialog class as the template parameter so
 * that the same helpers serve both twins. A test makes its partners at the service, calls Open,
 * which creates the owner and the page and then fetches the grid's handle, and acts through the
 * page's own handlers. Partners made after Open bypass the page and are not listed until it loads
 * again. The grid helpers need Open to have run. Close may be followed by another Open, which
 * fetches the new grid.
 */
#pragma once
// The customer or supplier list on a real store, in its own window under a
// top-level owner as the main window's tab holds it: partners made at the
// service, the grid's rows read back, the tooltip's text, keys sent through
// the page's own key routing.
#include "../client/TradeFixture.h"
#include "GuiWait.h"

#include "client/LocalService.h"
#include "framework/Utils.h"
#include "partners/CustListDlg.h"
#include "partners/PartnerListRules.h"
#include "partners/SuppListDlg.h"

#include <platform/CodePage.h>
#include <platform/Paths.h>
#include <platform/kits/Grid.h>

#include <QCoreApplication>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace oxa::test {

// Lets grid and control texts be compared with plain literals and printed readably when a check
// fails.
inline std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

template <class Dlg> class PartnerListRig : public TradeTest {
  public:
    void SetUp() override
    {
        h.Main().m_bIsAdmin = 1;
        g_pMainDlg = &h.Main();
        // Boxes left by earlier work would count as this test's own, so the store of boxes is
        // emptied and the standing answer set to 1.
        ClientHarness::TakeBoxes();
        ClientHarness::AnswerBoxesWith(1);
    }
    void TearDown() override
    {
        // The page closes first, so that boxes raised on the way out are also thrown away below
        // and the next test starts with the usual answer.
        Close();
        ClientHarness::AnswerBoxesWith(1);
        ClientHarness::TakeBoxes();
    }

    // Opens the page (its first load runs) in an owner of that size.
    void Open(int cx = 1000, int cy = 700)
    {
        LinkSkin();
        // The owner has to be visible: a child of a hidden window never counts as visible, and
        // Visible would answer false for every control.
        m_owner = CreateWindowExW(0, u"#32770", u"partners", WS_POPUP | WS_VISIBLE, 0, 0, cx, cy, nullptr, nullptr,
                                  nullptr, nullptr);
        ASSERT_NE(m_owner, nullptr);
        // Create runs the page's first load, before the page has been moved to its size. The
        // number of blank rows from that load therefore does not fit the final layout until a
        // later load.
        ASSERT_TRUE(dlg.Create(Dlg::IDD, CWnd::FromHandle(m_owner)));
        dlg.MoveWindow(0, 0, cx, cy);
        dlg.ShowWindow(SW_SHOW);
        Settle();
        grid = dlg.ListGrid();
        ASSERT_NE(grid, nullptr);
    }
    // Does nothing for what is already gone, so TearDown may call it after a test that closed the
    // page itself or never opened it. The page goes before its owner, which would otherwise take
    // its child window with it.
    void Close()
    {
        if (dlg.GetSafeHwnd() != nullptr)
            dlg.DestroyWindow();
        if (m_owner != nullptr && ::IsWindow(m_owner))
            DestroyWindow(m_owner);
        m_owner = nullptr;
        Settle();
    }
    // Makes the program's skin folder reachable under the work path by a link.
    static void LinkSkin()
    {
        namespace fs = std::filesystem;
        const fs::path skin = fs::path(QCoreApplication::applicationDirPath().toStdString()) / "Skin2";
        const fs::path link = fs::path(platform::NativePath(g_strWorkPath)) / "Skin2";
        std::error_code error;
        // A second Open in the same test finds the link in place and leaves it. The error_code
        // forms keep a failed look-up from throwing.
        if (g_strWorkPath.IsEmpty() || fs::exists(link, error) || !fs::exists(skin, error))
            return;
        // The target is made absolute, because a relative one would be resolved from the link's
        // own folder.
        fs::create_directory_symlink(fs::canonical(skin, error), link, error);
    }

    const PartnerListKind& kind() const { return dlg.Kind(); }
    int Type() const { return dlg.Kind().nType; }

    // A partner of the page's kind (or another type) made at the service.
    int Make(const std::string& name, double amount = 0, int tye = 0, const std::string& tel = "")
    {
        Json::Value request;
        request["cmd"] = "company.i";
        // 0 stands for the page's own type, so Make(name, 30, 2) on the customer page makes a
        // supplier. The dialog object knows its kind before it has a window, which lets tests make
        // partners before Open.
        request["tye"] = tye != 0 ? tye : Type();
        request["name"] = name;
        request["cur_amt"] = amount;
        request["tel"] = tel;
        return RawNewId(request);
    }
    void Stop(int id, int isStop)
    {
        Json::Value request;
        request["cmd"] = "company.p";
        request["id"] = id;
        request["is_stop"] = isStop;
        // The service answers rst 1 on success; a refused request fails the test here and not at
        // some later check.
        EXPECT_EQ(h.Raw(request)["rst"].asInt(), 1);
    }
    Json::Value Partner(int id)
    {
        Json::Value request;
        request["cmd"] = "rec.r";
        request["tbl"] = "companies";
        request["id"] = id;
        // is_del is among the fields, so a record marked as deleted can be told from a live one.
        request["flds"] = "id,tye,name,linkman,tel,mobile,fax,qq,mail,addr,postcode,cur_amt,remark,is_stop,is_del";
        return h.Raw(request);
    }
    Json::Value ByName(const std::string& name)
    {
        Json::Value request;
        request["cmd"] = "rec.r";
        request["tbl"] = "companies";
        request["name"] = name;
        request["flds"] = "id,tye,name,tel,mobile,cur_amt,is_del";
        return h.Raw(request);
    }
    // Counts the live partners of a name over both types.
    int CountNamed(const std::string& name)
    {
        Json::Value request;
        request["cmd"] = "sele_sql";
        request["sql"] = "SELECT count(*) FROM companies WHERE is_del = 0 AND name = '" + name + "'";
        const Json::Value reply = h.Raw(request);
        // -1 when the reply is not a single row, so that a failed query is not taken for a count
        // of 0.
        return reply["rows"].size() == 1 ? reply["rows"][0][0].asInt() : -1;
    }

    // Row 0 holds the headers; partners start at row 1.
    CString Cell(long col, long row) const { return CUtils::GetCellText(grid, col, row); }
    // The names the grid lists, top down, up to the first empty row.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (long row = 1; row <= SSGetMaxRows(grid); ++row) {
            const CString name = Cell(partners::PCOL_NAME, row);
            // The page fills the grid with blank rows below the partners, so the first empty name
            // ends the list.
            if (name.IsEmpty())
                break;
            names.push_back(Utf8(name));
        }
        return names;
    }
    // 0 when the name is not listed. That is the header's row, so tests check for a result above 0
    // before they use it.
    long RowOf(const std::string& name) const
    {
        for (long row = 1; row <= SSGetMaxRows(grid); ++row)
            if (Utf8(Cell(partners::PCOL_NAME, row)) == name)
                return row;
        return 0;
    }
    CString Total() const { return CUtils::GetCellText(dlg.TotalGrid(), partners::PCOL_BALANCE, 1); }
    CString Tip() const { return dlg.m_tip.GetShownText(); }
    void HideTip() { dlg.m_tip.HideTooltip(); }
    CString Text(int id) const
    {
        CString text;
        dlg.GetDlgItemText(id, text);
        return text;
    }
    void SetText(int id, const CString& text) { dlg.SetDlgItemText(id, text); }
    // The control's id comes from the kind's table, so a test can name the field and run on either
    // twin.
    CString Field(PartnerCardField f) const { return Text(kind().ids.cardEdits[f]); }
    void SetField(PartnerCardField f, const CString& text) { SetText(kind().ids.cardEdits[f], text); }
    // False for a control that does not exist as well as for a hidden one.
    bool Visible(int id) const { return dlg.GetDlgItem(id) != nullptr && dlg.GetDlgItem(id)->IsWindowVisible(); }
    // In the page's client coordinates, the ones ComputePartnerLayout uses, so the two can be
    // compared directly.
    CRect Rect(int id) const
    {
        CRect rc;
        dlg.GetDlgItem(id)->GetWindowRect(&rc);
        dlg.ScreenToClient(&rc);
        return rc;
    }

    // A key as the page's key routing sees it (it answers whether it took the key).
    BOOL Key(WPARAM vk, HWND target = nullptr)
    {
        MSG msg{};
        // Without a target the key goes to the window that has the focus.
        msg.hwnd = target != nullptr ? target : ::GetFocus();
        msg.message = WM_KEYDOWN;
        msg.wParam = vk;
        // Nothing dispatches the message afterwards, so a key the page does not take has no effect
        // at all.
        return dlg.PreTranslateMessage(&msg);
    }
    // Column first, then row.
    std::pair<long, long> Active() const
    {
        long col = 0, row = 0;
        SSGetActiveCell(grid, &col, &row);
        return {col, row};
    }
    // The grid's click on a cell: the active cell moves there, then the click message.
    void Click(long col, long row)
    {
        // The message carries the grid's id but no cell, so the active cell has to be moved before
        // the handler runs.
        SSSetActiveCell(grid, col, row);
        dlg.OnGridClick(static_cast<WPARAM>(kind().ids.nListGrid), 0);
    }
    void Button(long col, long row)
    {
        SSSetActiveCell(grid, col, row);
        dlg.OnGridButtonNotify();
    }
    void DoubleClick(long col, long row)
    {
        SSSetActiveCell(grid, col, row);
        dlg.OnGridDblClick(static_cast<WPARAM>(kind().ids.nListGrid), 0);
    }

    // Rights for an operator who is not the administrator.
    void GrantOnly(std::initializer_list<const char16_t*> codes)
    {
        h.Main().m_bIsAdmin = 0;
        h.Main().m_arrRights.RemoveAll();
        for (const char16_t* code : codes)
            h.Main().m_arrRights.Add(code);
    }

    Dlg dlg;
    // Null until Open sets it; after Close it keeps the old handle, which is of no use until the
    // next Open.
    HWND grid = nullptr;
    HWND m_owner = nullptr;
};

using CustListRig = PartnerListRig<CCustListDlg>;
using SuppListRig = PartnerListRig<CSuppListDlg>;

} // namespace oxa::test
