// What the operator dialogs share: the session they act in, the screens' font,
// the balloons at an edit, and the operator list of the local data service.
#pragma once

#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

#include <initializer_list>
#include <vector>

namespace operators {

inline constexpr int kMaxNameLength = 15;
inline constexpr int kMaxPasswordLength = 20;

// Whether an operator is signed in; not while the login dialog runs at start-up.
bool SignedIn();
// The main window's font for the screens' controls; null without one.
CFont* ScreenFont();
// Gives each control of the dialog the screens' font.
void SetScreenFont(CWnd& dialog, std::initializer_list<int> controls);

// The tooltip of a dialog's validation messages.
void CreateBalloon(CPPToolTip& tip, CWnd* pDialog);
// The message next to the control; with bSelect the control gets the focus with its text selected.
void ShowBalloon(CPPToolTip& tip, CWnd& control, const CString& text, bool bSelect = false);

struct OperatorRow {
    CString id;  // decimal text
    CString usr;
};
// Every operator, stopped ones included, in the service's order; FALSE when the
// request failed (the request road has told the operator).
BOOL QueryOperators(std::vector<OperatorRow>& rows);

} // namespace operators
