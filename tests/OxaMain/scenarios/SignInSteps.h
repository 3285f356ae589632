// The steps of a person signing in as an operator other than the remembered one, and the
// rights such an operator is given before the program starts; shared by the scenarios that
// play the demo store's clerk 店员.
#pragma once

#include "ScenarioHarness.h"

#include <platform/CString.h>

namespace oxa::scenario {

inline const CString kClerk = u"店员"; // the demo store's second operator, without a password

// The demo store's clerk given exactly these rights (comma-separated codes), through the service before
// harness.Run; a refusal is recorded as a test failure.
void GiveClerkRights(ScenarioHarness& harness, const char* rights);

// The operator picked in the login's list with the arrow keys, one step at a time, then Enter; false when
// the list has no such operator or the login never took it.
bool ChooseOperator(Driver& person, HWND login, const CString& name);

// Signs in as the operator and waits for the home page; the main window, or null (a failure is recorded).
HWND SignInAs(Driver& person, const CString& name);

} // namespace oxa::scenario
