// The rules of the item grid's key notifications over plain values: which keys
// change a cell's text, and when a key in 品名规格 searches for the name. The
// grid reports every key that comes up in it, also the one whose press moved the
// cell (Enter, Tab, an arrow): that key reaches the cell it moved to.
#pragma once

#include <platform/CString.h>

namespace billkeys {

// A key that types or edits a cell's text: letters, digits, the keypad's and
// punctuation keys, space, Backspace, Delete, and what input methods send
// (VK_PROCESSKEY, VK_PACKET, or no virtual key at all). Navigation, modifier
// and function keys change no text.
bool TypesText(unsigned nKey);

// The search key of a name on a row ("%s_%d").
CString SearchKey(const CString& strName, long nRow);

// A key in 品名规格 opens the product picker: only a key that types text, only
// for a text not searched last, and for an empty name only where that row's own
// text was searched last (it was just deleted), never for an empty cell the
// operator merely reached.
bool NameKeySearches(unsigned nKey, const CString& strName, long nRow, const CString& strLastSearchKey);

} // namespace billkeys
