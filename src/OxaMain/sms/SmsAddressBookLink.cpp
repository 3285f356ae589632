/*
 * Runs the contacts dialog modally; succeeds only with IDOK, a choice made and non-empty numbers.
 */
#include "sms/SmsAddressBookLink.h"

#include "sms/SmsContactsDlg.h"

bool RunSmsAddressBook(CString& strNumbers)
{
    strNumbers.Empty();
    CSmsContactsDlg book;
    if (book.DoModal() != IDOK || !book.m_bChosen)
        return false;
    strNumbers = book.m_strMobiles;
    return !strNumbers.IsEmpty();
}
