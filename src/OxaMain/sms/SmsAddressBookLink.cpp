#include "sms/SmsAddressBookLink.h"

#include "framework/NotProvided.h"
#include "host/MainHost.h"

// The address book window comes with its own change; until then the page says so.
bool RunSmsAddressBook(CString& strNumbers)
{
    strNumbers.Empty();
    ShowNotProvided(g_pMainDlg);
    return false;
}
