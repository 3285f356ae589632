/*
 * Decides from a key code, the name, its row and the last search key whether a key press starts a
 * product search. It keeps no state: the caller supplies the last search key.
 */
#include "billentry/BillKeyRules.h"

#include <platform/ui/VirtualKeys.h>

namespace billkeys {
namespace {

constexpr unsigned kPacket = 0xE7; // a character without a key of its own

bool Between(unsigned nKey, int nLow, int nHigh)
{
    return nKey >= static_cast<unsigned>(nLow) && nKey <= static_cast<unsigned>(nHigh);
}

} // namespace

bool TypesText(unsigned nKey)
{
    // Letter keys carry the codes of the capital letters, so one range covers both cases.
    return nKey == 0 || nKey == static_cast<unsigned>(VK_SPACE) || nKey == static_cast<unsigned>(VK_BACK) ||
           nKey == static_cast<unsigned>(VK_DELETE) || Between(nKey, '0', '9') || Between(nKey, 'A', 'Z') ||
           Between(nKey, VK_NUMPAD0, VK_DIVIDE) || Between(nKey, VK_OEM_1, VK_OEM_3) ||
           Between(nKey, VK_OEM_4, VK_OEM_7) || nKey == static_cast<unsigned>(VK_PROCESSKEY) || nKey == kPacket;
}

CString SearchKey(const CString& strName, long nRow)
{
    CString key;
    key.Format(u"%s_%d", strName.GetString(), static_cast<int>(nRow));
    return key;
}

bool NameKeySearches(unsigned nKey, const CString& strName, long nRow, const CString& strLastSearchKey)
{
    if (!TypesText(nKey))
        return false;
    const CString key = SearchKey(strName, nRow);
    if (key == strLastSearchKey)
        return false;
    // On row 3 an empty name gives "_3". A last key "Cup_3" is longer and ends with it, so the
    // text was just deleted; "Cup_13" does not match, thanks to the underscore.
    if (strName.IsEmpty())
        return strLastSearchKey.GetLength() > key.GetLength() && strLastSearchKey.Right(key.GetLength()) == key;
    return true;
}

} // namespace billkeys
