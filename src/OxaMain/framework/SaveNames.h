// The names a bill's or order's save finds or creates in the store. They run on
// a save's worker as well: the boxes they ask are shown by the GUI thread.
#pragma once

#include <platform/afxwin.h>

// nPickedId is the id the picker chose for this name (0 for none): it is read
// first, and kept only while the record still bears the name. An unknown name is
// offered for creation, never as one of the terminals' accounts. false when a
// look-up failed (its error shown) or the person declined.
bool ResolveAccountByName(const CString& strName, int nPickedId, CWnd* pOwner, CString& strAccountId);

// The unit is added when the store has none of that name; an empty name needs none.
void EnsureUnitByName(const CString& strName);
