// The tree view ("SysTreeView32"): styles, messages, item records, hit tests
// and notifications.
#pragma once

#include <platform/Geometry.h>
#include <platform/ui/ImageList.h>
#include <platform/ui/Messages.h>

// The vocabulary a program and a tree view share, spoken through window messages. A caller fills a
// TVINSERTSTRUCTW, sends TVM_INSERTITEM and keeps the HTREEITEM it gets back to name that item in
// later messages. The TVITEMW inside carries item data both ways, and its mask says which fields
// count. The tree reports to its parent by WM_NOTIFY, with records that begin with an NMHDR.
inline constexpr char16_t WC_TREEVIEWW[] = u"SysTreeView32";
#define WC_TREEVIEW WC_TREEVIEWW

// An item handle: a number of the tree's own, never given out twice.
struct TREEITEM_tag;
using HTREEITEM = TREEITEM_tag*;

// The four TVI_ values are reserved handles, the consecutive numbers -65536 to -65533, so a real
// item must never get one of them. The cast through LONG_PTR widens the negative number to pointer
// size. They are const rather than constexpr because reinterpret_cast is not allowed in a constant
// expression, so they cannot be case labels.
inline HTREEITEM const TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<LONG_PTR>(-0x10000));
// This and the next two are places for hInsertAfter, not items or parents.
inline HTREEITEM const TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<LONG_PTR>(-0x0FFFF));
inline HTREEITEM const TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<LONG_PTR>(-0x0FFFE));
inline HTREEITEM const TVI_SORT = reinterpret_cast<HTREEITEM>(static_cast<LONG_PTR>(-0x0FFFD));

// Window styles
inline constexpr DWORD TVS_HASBUTTONS = 0x0001;
// The TVS_ bits stay below 0x00010000, where the general WS_ bits begin, so both kinds can be
// combined in one style value.
inline constexpr DWORD TVS_HASLINES = 0x0002;
inline constexpr DWORD TVS_LINESATROOT = 0x0004;
inline constexpr DWORD TVS_EDITLABELS = 0x0008;
inline constexpr DWORD TVS_DISABLEDRAGDROP = 0x0010;
inline constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;
inline constexpr DWORD TVS_NOTOOLTIPS = 0x0080;
inline constexpr DWORD TVS_CHECKBOXES = 0x0100;
inline constexpr DWORD TVS_TRACKSELECT = 0x0200;
inline constexpr DWORD TVS_SINGLEEXPAND = 0x0400;
inline constexpr DWORD TVS_FULLROWSELECT = 0x1000;
inline constexpr DWORD TVS_NOSCROLL = 0x2000;

// Messages
inline constexpr UINT TV_FIRST = 0x1100;
inline constexpr UINT TVM_DELETEITEM = TV_FIRST + 1;
inline constexpr UINT TVM_EXPAND = TV_FIRST + 2;
inline constexpr UINT TVM_GETITEMRECT = TV_FIRST + 4;
inline constexpr UINT TVM_GETCOUNT = TV_FIRST + 5;
inline constexpr UINT TVM_GETINDENT = TV_FIRST + 6;
inline constexpr UINT TVM_SETINDENT = TV_FIRST + 7;
inline constexpr UINT TVM_GETIMAGELIST = TV_FIRST + 8;
inline constexpr UINT TVM_SETIMAGELIST = TV_FIRST + 9;
inline constexpr UINT TVM_GETNEXTITEM = TV_FIRST + 10;
inline constexpr UINT TVM_SELECTITEM = TV_FIRST + 11;
inline constexpr UINT TVM_GETVISIBLECOUNT = TV_FIRST + 16;
inline constexpr UINT TVM_HITTEST = TV_FIRST + 17;
inline constexpr UINT TVM_ENSUREVISIBLE = TV_FIRST + 20;
inline constexpr UINT TVM_SETITEMHEIGHT = TV_FIRST + 27;
inline constexpr UINT TVM_GETITEMHEIGHT = TV_FIRST + 28;
inline constexpr UINT TVM_SETBKCOLOR = TV_FIRST + 29;
inline constexpr UINT TVM_SETTEXTCOLOR = TV_FIRST + 30;
inline constexpr UINT TVM_GETBKCOLOR = TV_FIRST + 31;
inline constexpr UINT TVM_GETTEXTCOLOR = TV_FIRST + 32;
inline constexpr UINT TVM_GETITEMSTATE = TV_FIRST + 39;
inline constexpr UINT TVM_INSERTITEMW = TV_FIRST + 50;
inline constexpr UINT TVM_GETITEMW = TV_FIRST + 62;
inline constexpr UINT TVM_SETITEMW = TV_FIRST + 63;
#define TVM_INSERTITEM TVM_INSERTITEMW
#define TVM_GETITEM TVM_GETITEMW
#define TVM_SETITEM TVM_SETITEMW

// TVM_EXPAND
inline constexpr UINT TVE_COLLAPSE = 0x0001;
inline constexpr UINT TVE_EXPAND = 0x0002;
// Toggle is both other bits together (1 | 2 = 3), so compare the action for equality: a test with
// & TVE_EXPAND would also match a toggle.
inline constexpr UINT TVE_TOGGLE = 0x0003;

// TVM_GETNEXTITEM, TVM_SELECTITEM
inline constexpr UINT TVGN_ROOT = 0x0000;
// These are alternatives, not flags: TVGN_PARENT (3) has the same bits as TVGN_NEXT |
// TVGN_PREVIOUS.
inline constexpr UINT TVGN_NEXT = 0x0001;
inline constexpr UINT TVGN_PREVIOUS = 0x0002;
inline constexpr UINT TVGN_PARENT = 0x0003;
inline constexpr UINT TVGN_CHILD = 0x0004;
inline constexpr UINT TVGN_FIRSTVISIBLE = 0x0005;
inline constexpr UINT TVGN_NEXTVISIBLE = 0x0006;
inline constexpr UINT TVGN_PREVIOUSVISIBLE = 0x0007;
inline constexpr UINT TVGN_CARET = 0x0009;
inline constexpr UINT TVGN_LASTVISIBLE = 0x000A;

// Item records
inline constexpr UINT TVIF_TEXT = 0x0001;
inline constexpr UINT TVIF_IMAGE = 0x0002;
inline constexpr UINT TVIF_PARAM = 0x0004;
inline constexpr UINT TVIF_STATE = 0x0008;
inline constexpr UINT TVIF_HANDLE = 0x0010;
inline constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
inline constexpr UINT TVIF_CHILDREN = 0x0040;
inline constexpr UINT TVIS_SELECTED = 0x0002;
inline constexpr UINT TVIS_BOLD = 0x0010;
inline constexpr UINT TVIS_EXPANDED = 0x0020;
// The state picture's index (0: none) in bits 12 to 15 of the state.
inline constexpr UINT TVIS_STATEIMAGEMASK = 0xF000;
#ifndef INDEXTOSTATEIMAGEMASK
// Index 2 becomes 0x2000. Four bits hold at most 15; 16 would give 0x10000, outside
// TVIS_STATEIMAGEMASK. The guard around it leaves a definition made earlier by another header in
// force.
#define INDEXTOSTATEIMAGEMASK(i) (static_cast<UINT>(i) << 12)
#endif

// TVM_SETIMAGELIST, TVM_GETIMAGELIST
inline constexpr int TVSIL_NORMAL = 0;
inline constexpr int TVSIL_STATE = 2;

// A field counts only when its TVIF_ bit is in mask; the zero defaults name no field. To make an
// item bold, set mask to TVIF_HANDLE | TVIF_STATE (0x0018), and state and stateMask to TVIS_BOLD.
struct TVITEMW {
    UINT mask = 0;
    HTREEITEM hItem = nullptr;
    UINT state = 0;
    // Selects the bits of state that are meant: TVIS_BOLD here with a state of 0 clears bold and
    // leaves the other bits alone.
    UINT stateMask = 0;
    // A plain pointer that the record does not own or free. When text is read, it points to the
    // caller's buffer.
    LPWSTR pszText = nullptr;
    // The buffer's size in characters, not bytes, for reading text.
    int cchTextMax = 0;
    int iImage = 0;
    int iSelectedImage = 0;
    int cChildren = 0;
    LPARAM lParam = 0;
};
using TVITEM = TVITEMW;
using LPTVITEM = TVITEMW*;

struct TVINSERTSTRUCTW {
    HTREEITEM hParent = nullptr; // null or TVI_ROOT: a top-level item
    // The null default is none of the TVI_ places, so set TVI_FIRST, TVI_LAST, TVI_SORT or a
    // sibling when the position matters.
    HTREEITEM hInsertAfter = nullptr;
    TVITEMW item{};
};
using TVINSERTSTRUCT = TVINSERTSTRUCTW;
using LPTVINSERTSTRUCT = TVINSERTSTRUCTW*;

// Hit tests
inline constexpr UINT TVHT_NOWHERE = 0x0001;
inline constexpr UINT TVHT_ONITEMICON = 0x0002;
inline constexpr UINT TVHT_ONITEMLABEL = 0x0004;
inline constexpr UINT TVHT_ONITEMINDENT = 0x0008;
inline constexpr UINT TVHT_ONITEMBUTTON = 0x0010;
inline constexpr UINT TVHT_ONITEMRIGHT = 0x0020;
inline constexpr UINT TVHT_ONITEMSTATEICON = 0x0040;
// Covers icon, label and state picture (0x0046) but not the expand button, the indent or the space
// to the right. Test it with &, as a hit sets one of its bits rather than all three.
inline constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;
inline constexpr UINT TVHT_ABOVE = 0x0100;
inline constexpr UINT TVHT_BELOW = 0x0200;
inline constexpr UINT TVHT_TORIGHT = 0x0400;
inline constexpr UINT TVHT_TOLEFT = 0x0800;

// Goes both ways: the caller sets pt in client coordinates, and TVM_HITTEST fills in flags and
// hItem.
struct TVHITTESTINFO {
    POINT pt{};
    UINT flags = 0;
    HTREEITEM hItem = nullptr;
};
using LPTVHITTESTINFO = TVHITTESTINFO*;

// Notifications (WM_NOTIFY to the parent); NM_CLICK, NM_DBLCLK, NM_RCLICK,
// NM_RETURN, NM_SETFOCUS and NM_KILLFOCUS come as a bare NMHDR.
inline constexpr int TVN_FIRST = -400;
inline constexpr int TVN_SELCHANGEDW = TVN_FIRST - 51;
inline constexpr int TVN_ITEMEXPANDINGW = TVN_FIRST - 54; // a non-zero answer refuses
inline constexpr int TVN_ITEMEXPANDEDW = TVN_FIRST - 55;
inline constexpr int TVN_KEYDOWN = TVN_FIRST - 12;
#define TVN_SELCHANGED TVN_SELCHANGEDW
#define TVN_ITEMEXPANDING TVN_ITEMEXPANDINGW
#define TVN_ITEMEXPANDED TVN_ITEMEXPANDEDW

inline constexpr UINT TVC_UNKNOWN = 0x0000;
inline constexpr UINT TVC_BYMOUSE = 0x0001;
inline constexpr UINT TVC_BYKEYBOARD = 0x0002;

// The NMHDR comes first so that the lParam of WM_NOTIFY can be read as one. Check hdr.code before
// casting to this type: notifications such as NM_CLICK carry a bare NMHDR, and reading further
// fields would run past its end.
struct NMTREEVIEWW {
    NMHDR hdr{};
    // Its meaning depends on hdr.code: a TVC_ cause for a selection change, a TVE_ action for an
    // expansion. The value 1 is TVC_BYMOUSE in the first case and TVE_COLLAPSE in the second.
    UINT action = 0;
    TVITEMW itemOld{};
    TVITEMW itemNew{};
    POINT ptDrag{};
};
using NMTREEVIEW = NMTREEVIEWW;
using LPNMTREEVIEW = NMTREEVIEWW*;

// The record of TVN_KEYDOWN, laid out with the NMHDR first for the same cast; wVKey holds a VK_
// code, not a character.
struct NMTVKEYDOWN {
    NMHDR hdr{};
    WORD wVKey = 0;
    UINT flags = 0;
};
using LPNMTVKEYDOWN = NMTVKEYDOWN*;
