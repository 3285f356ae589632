/*
 * Gives the demo store's clerk a set of rights and signs an operator in through the login window
 * by keyboard. The rights go in as service requests while the store is being prepared, so they are
 * already stored when the login appears. The sign-in waits for each window in turn and returns the
 * main window only after looking for its home page; a failed step is recorded and, where a handle
 * is still at hand, the steps go on.
 */
#include "SignInSteps.h"

#include "BillSteps.h"

#include "shell/MVMainDlg.h"

#include <gtest/gtest.h>

namespace oxa::scenario {

void GiveClerkRights(ScenarioHarness& harness, const char* rights)
{
    harness.PrepareStore([rights](const auto& request) {
        Json::Value find;
        find["cmd"] = "sele_sql";
        find["sql"] = "select id from users where usr = '店员' and is_del = 0";
        const Json::Value found = request(find);
        ASSERT_EQ(found["rows"].size(), 1u) << found.toStyledString();
        Json::Value auth;
        auth["cmd"] = "user.auth.w";
        auth["id"] = found["rows"][0][0];
        auth["auth"] = rights;
        ASSERT_EQ(request(auth)["rst"].asInt(), 1);
    });
}

bool ChooseOperator(Driver& person, HWND login, const CString& name)
{
    constexpr int kUserCombo = 1366;
    HWND combo = person.Item(login, kUserCombo);
    int wanted = -1, at = -1;
    person.OnGui([&] {
        // The start index -1 searches the list from its top, and CB_ERR, a negative value, means
        // that the name is not there.
        wanted = static_cast<int>(::SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                 reinterpret_cast<LPARAM>(name.GetString())));
        at = static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
    });
    if (wanted < 0)
        return false;
    // The list stays closed: Enter then signs in.
    for (; at != wanted; at += wanted > at ? 1 : -1) {
        // Each key waits for its own step: from 0 to 2 the list must read 1 before the second Down
        // is sent.
        const int next = wanted > at ? at + 1 : at - 1;
        person.Key(combo, wanted > at ? Qt::Key_Down : Qt::Key_Up);
        if (!person.WaitFor([&] { return ::SendMessageW(combo, CB_GETCURSEL, 0, 0) == next; }))
            return false;
    }
    person.Key(combo, Qt::Key_Return);
    return person.WaitFor([&] { return person.Text(combo) == name; });
}

HWND SignInAs(Driver& person, const CString& name)
{
    HWND login = person.WaitWindow(kLoginTitle);
    EXPECT_NE(login, nullptr);
    if (login == nullptr)
        return nullptr;
    EXPECT_TRUE(ChooseOperator(person, login, name)) << bills::Utf8(person.Text(login));
    HWND main = person.WaitWindow(kMainTitle);
    EXPECT_NE(main, nullptr) << person.DescribeWindows();
    // Signed in once the home page shows.
    EXPECT_TRUE(person.WaitFor([] {
        return MainWindow()->m_pHomePanel != nullptr && MainWindow()->m_pHomePanel->IsWindowVisible();
    })) << "the home page never showed";
    return main;
}

} // namespace oxa::scenario
