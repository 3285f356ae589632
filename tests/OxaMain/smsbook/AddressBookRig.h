/*
 * Gives a test a client with a fresh address book, ways to fill its store, and plain strings to
 * compare. Groups and contacts go in as service requests and are queried again on each read, so
 * what a test finds there is what was stored and not what the window shows. The book is one dialog
 * member, created on demand and reused until the rig ends. The free functions work on whichever
 * book they are given, modal or modeless. A group added while the book is open needs a refresh of
 * the tree before it can be selected.
 */
#pragma once
// A signed-in program folder with its own store for the address book tests:
// groups and contacts made through the service, the book open beside the test
// (modeless) as the editors' owner, and the stored rows read back.
#include "ClientHarness.h"
#include "GuiWait.h"
#include "ModalScript.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "framework/Utils.h"
#include "sms/AddressBookRequests.h"
#include "sms/SmsContactsDlg.h"

#include <platform/CodePage.h>
#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::test {

inline std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

inline std::string Str(const char16_t* text)
{
    return Utf8(CString(text));
}

inline HWND Item(const CWnd& dlg, int id)
{
    return GetDlgItem(dlg.m_hWnd, id);
}

// SendMessageW returns once the click has been handled, so the next line of a test can already
// check its effect.
inline void Click(const CWnd& dlg, int id)
{
    SendMessageW(Item(dlg, id), BM_CLICK, 0, 0);
}

inline std::string TextOf(HWND hwnd)
{
    // The limit of 511 counts the closing null, so a text of more than 510 characters comes back
    // cut.
    char16_t buffer[512] = {};
    GetWindowTextW(hwnd, buffer, 511);
    return platform::WideToUtf8(std::u16string(buffer));
}

class AddressBookRig {
  public:
    ClientHarness& Harness() { return m_harness; }

    // A refusal is reported with the name and the service's message, but EXPECT lets the test run
    // on; a caller that depends on the id checks it against 0.
    int AddGroup(const char* name)
    {
        Json::Value fields;
        fields["name"] = name;
        fields["pinyin"] = "";
        const addressbook::Outcome out = addressbook::Send("grp.i", fields);
        EXPECT_EQ(out.answer, addressbook::Answer::Done) << name << Utf8(out.msg);
        return JsonInt(JsonMember(out.reply, "id"));
    }
    // Returns 0 when no group has exactly this name, upper and lower case told apart. A deletion
    // made through the book shows here at once, since the groups are asked for anew.
    int GroupId(const char* name)
    {
        for (const auto& [id, group] : Groups())
            if (group == name)
                return id;
        return 0;
    }
    std::vector<std::pair<int, std::string>> Groups()
    {
        std::vector<std::pair<int, std::string>> groups;
        const addressbook::Outcome out = addressbook::QueryGroups();
        for (const Json::Value& row : ReplyRows(out.reply))
            groups.emplace_back(JsonInt(RowCell(row, 0)), Utf8(JsonText(RowCell(row, 1))));
        return groups;
    }
    int AddContact(int grpId, const char* name, const char* mobile, const char* pinyin = "", int choice = 0)
    {
        Json::Value fields;
        fields["grp_id"] = grpId;
        fields["name"] = name;
        fields["mobile"] = mobile;
        fields["pinyin"] = pinyin;
        const addressbook::Outcome out = addressbook::Send("linkman.i", fields);
        EXPECT_EQ(out.answer, addressbook::Answer::Done) << name << Utf8(out.msg);
        const int id = JsonInt(JsonMember(out.reply, "id"));
        if (choice) {
            // The insert carries no tick, and the update needs the id from its reply, hence a
            // second request. Any choice other than 0 is stored as 1.
            Json::Value tick;
            tick["id"] = id;
            tick["is_choice"] = 1;
            addressbook::Send("linkman.u.choice", tick);
        }
        return id;
    }
    // "group/name/mobile/choice" per stored contact, in the service's order.
    std::vector<std::string> Contacts()
    {
        Json::Value fields;
        // This list fixes the cell numbers read below: grp_name is 0, name 1, mobile 2, is_choice
        // 3. Change both together.
        fields["flds"] = "grp_name,name,mobile,is_choice";
        std::vector<std::string> rows;
        const addressbook::Outcome out = addressbook::Send("linkman.q", fields);
        EXPECT_EQ(out.answer, addressbook::Answer::Done) << Utf8(out.msg);
        for (const Json::Value& row : ReplyRows(out.reply))
            rows.push_back(Utf8(JsonText(RowCell(row, 0))) + "/" + Utf8(JsonText(RowCell(row, 1))) + "/" +
                           Utf8(JsonText(RowCell(row, 2))) + "/" + std::to_string(JsonInt(RowCell(row, 3))));
        return rows;
    }

    // The book as the editors' owner, open beside the test.
    CSmsContactsDlg& OpenBook()
    {
        // The handle tells whether the window exists, so a second call returns the same open book.
        if (!m_book.m_hWnd) {
            EXPECT_TRUE(m_book.Create(CSmsContactsDlg::IDD, nullptr));
            m_book.ShowWindow(SW_SHOW);
            Settle();
        }
        return m_book;
    }
    ~AddressBookRig()
    {
        if (m_book.m_hWnd)
            m_book.DestroyWindow();
        // Empties the list of recorded message boxes, which is shared by the class and would
        // otherwise reach the next test.
        ClientHarness::TakeBoxes();
    }

  private:
    // Declared before the book, so it is built first and destroyed last: the dialog goes while the
    // client still stands.
    ClientHarness m_harness;
    CSmsContactsDlg m_book;
};

// Names in the grid's rows, "name/mobile/choice", down to the last contact row.
inline std::vector<std::string> GridRows(CSmsContactsDlg& book)
{
    std::vector<std::string> rows;
    const HWND grid = book.Grid();
    // Contacts start at row 1. RowCount leaves out the empty rows that pad the grid.
    for (long row = 1; row <= book.RowCount(); ++row)
        rows.push_back(Utf8(CUtils::GetCellText(grid, CSmsContactsDlg::COL_NAME, row)) + "/" +
                       Utf8(CUtils::GetCellText(grid, CSmsContactsDlg::COL_MOBILE, row)) + "/" +
                       Utf8(CUtils::GetCellText(grid, CSmsContactsDlg::COL_CHOICE, row)));
    return rows;
}

// Looks at the direct children of the root, so the root's own name finds nothing; nullptr means no
// such group.
inline HTREEITEM GroupNode(CSmsContactsDlg& book, const char* name)
{
    CTreeCtrl& tree = book.Tree();
    for (HTREEITEM item = tree.GetChildItem(book.RootItem()); item != nullptr; item = tree.GetNextSiblingItem(item))
        if (Utf8(tree.GetItemText(item)) == name)
            return item;
    return nullptr;
}

inline std::vector<std::string> TreeGroups(CSmsContactsDlg& book)
{
    std::vector<std::string> names;
    CTreeCtrl& tree = book.Tree();
    for (HTREEITEM item = tree.GetChildItem(book.RootItem()); item != nullptr; item = tree.GetNextSiblingItem(item))
        names.push_back(Utf8(tree.GetItemText(item)));
    return names;
}

// A null name selects the root. On an unknown name ASSERT leaves just this function: the test goes
// on with the old selection.
inline void SelectGroup(CSmsContactsDlg& book, const char* name)
{
    HTREEITEM item = name == nullptr ? book.RootItem() : GroupNode(book, name);
    ASSERT_NE(item, nullptr) << (name ? name : "root");
    book.Tree().SelectItem(item);
    Settle();
}

} // namespace oxa::test
