// The send page's road to the SMS address book: runs it modally and hands back
// the chosen numbers (comma-joined). False when it ended without a choice.
#pragma once

#include <platform/CString.h>

bool RunSmsAddressBook(CString& strNumbers);
