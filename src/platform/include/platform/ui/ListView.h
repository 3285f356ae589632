// The list view ("SysListView32") in report view and its column header
// ("SysHeader32"): styles, messages, item and column records, notifications.
#pragma once

#include <platform/Geometry.h>
#include <platform/ui/Messages.h>

// Sets out the talk between a list view and its parent window. The parent sends LVM_ messages,
// many with a pointer to an item, column or hit-test record, and the control reports back through
// WM_NOTIFY with a record that begins with an NMHDR. In item and column records the mask says
// which fields count, so a field set without its bit has no effect. The numbers are those of the
// Windows control, so code written for it can use them as they stand.
inline constexpr char16_t WC_LISTVIEWW[] = u"SysListView32";
inline constexpr char16_t WC_HEADERW[] = u"SysHeader32";
#define WC_LISTVIEW WC_LISTVIEWW
#define WC_HEADER WC_HEADERW

// Window styles (only the report view is drawn; the other views show as it)
inline constexpr DWORD LVS_ICON = 0x0000;
inline constexpr DWORD LVS_REPORT = 0x0001;
inline constexpr DWORD LVS_SMALLICON = 0x0002;
inline constexpr DWORD LVS_LIST = 0x0003;
// The views are numbers in two bits: LVS_LIST (3) contains the bit of LVS_REPORT (1). Compare
// (style & LVS_TYPEMASK) with the view instead of testing a bit.
inline constexpr DWORD LVS_TYPEMASK = 0x0003;
inline constexpr DWORD LVS_SINGLESEL = 0x0004;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
inline constexpr DWORD LVS_SORTASCENDING = 0x0010;
inline constexpr DWORD LVS_SORTDESCENDING = 0x0020;
inline constexpr DWORD LVS_SHAREIMAGELISTS = 0x0040;
inline constexpr DWORD LVS_NOLABELWRAP = 0x0080;
inline constexpr DWORD LVS_AUTOARRANGE = 0x0100;
inline constexpr DWORD LVS_EDITLABELS = 0x0200;
inline constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
inline constexpr DWORD LVS_OWNERDATA = 0x1000;
inline constexpr DWORD LVS_NOSCROLL = 0x2000;
inline constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
inline constexpr DWORD LVS_NOSORTHEADER = 0x8000;

// Extended styles (LVM_SETEXTENDEDLISTVIEWSTYLE)
inline constexpr DWORD LVS_EX_GRIDLINES = 0x00000001;
inline constexpr DWORD LVS_EX_SUBITEMIMAGES = 0x00000002;
inline constexpr DWORD LVS_EX_CHECKBOXES = 0x00000004;
inline constexpr DWORD LVS_EX_TRACKSELECT = 0x00000008;
inline constexpr DWORD LVS_EX_HEADERDRAGDROP = 0x00000010;
inline constexpr DWORD LVS_EX_FULLROWSELECT = 0x00000020;
inline constexpr DWORD LVS_EX_ONECLICKACTIVATE = 0x00000040;
inline constexpr DWORD LVS_EX_INFOTIP = 0x00000400;
inline constexpr DWORD LVS_EX_DOUBLEBUFFER = 0x00010000;

// Messages
inline constexpr UINT LVM_FIRST = 0x1000;
// The offsets are decimal on a hexadecimal base: LVM_GETITEMW, + 75, is 0x104B.
inline constexpr UINT LVM_GETBKCOLOR = LVM_FIRST + 0;
inline constexpr UINT LVM_SETBKCOLOR = LVM_FIRST + 1;
inline constexpr UINT LVM_GETIMAGELIST = LVM_FIRST + 2;
inline constexpr UINT LVM_SETIMAGELIST = LVM_FIRST + 3;
inline constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
// Later items move down by one index, so a loop that deletes several must run from the highest
// index to the lowest.
inline constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;
inline constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
// The search begins after the index in wParam, so -1 starts at the first item and passing each
// answer back walks through the matches until -1.
inline constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;
// The rectangle is input too: its left field holds the LVIR_ code of the wanted part before the
// call.
inline constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;
inline constexpr UINT LVM_HITTEST = LVM_FIRST + 18;
inline constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;
inline constexpr UINT LVM_SCROLL = LVM_FIRST + 20;
inline constexpr UINT LVM_REDRAWITEMS = LVM_FIRST + 21;
inline constexpr UINT LVM_DELETECOLUMN = LVM_FIRST + 28;
inline constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;
inline constexpr UINT LVM_SETCOLUMNWIDTH = LVM_FIRST + 30;
inline constexpr UINT LVM_GETHEADER = LVM_FIRST + 31;
inline constexpr UINT LVM_GETTEXTCOLOR = LVM_FIRST + 35;
inline constexpr UINT LVM_SETTEXTCOLOR = LVM_FIRST + 36;
inline constexpr UINT LVM_GETTEXTBKCOLOR = LVM_FIRST + 37;
inline constexpr UINT LVM_SETTEXTBKCOLOR = LVM_FIRST + 38;
inline constexpr UINT LVM_GETTOPINDEX = LVM_FIRST + 39;
inline constexpr UINT LVM_GETCOUNTPERPAGE = LVM_FIRST + 40;
// Changes just the bits named in stateMask: state 0 with stateMask LVIS_SELECTED deselects and
// leaves the focus alone. An index of -1 means every item.
inline constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;
inline constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;
// Sets the number of rows of an owner-data list; for an ordinary list it is a hint for reserving
// room and adds no items.
inline constexpr UINT LVM_SETITEMCOUNT = LVM_FIRST + 47;
inline constexpr UINT LVM_GETSELECTEDCOUNT = LVM_FIRST + 50;
// wParam is a mask of the styles to change, and 0 means all of them. Passing 0 with one style in
// lParam therefore clears the others.
inline constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54;
inline constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55;
// Takes two inputs in the rectangle it fills: top holds the column index and left the LVIR_ code.
inline constexpr UINT LVM_GETSUBITEMRECT = LVM_FIRST + 56;
inline constexpr UINT LVM_SUBITEMHITTEST = LVM_FIRST + 57;
inline constexpr UINT LVM_GETSELECTIONMARK = LVM_FIRST + 66;
inline constexpr UINT LVM_SETSELECTIONMARK = LVM_FIRST + 67;
inline constexpr UINT LVM_GETITEMW = LVM_FIRST + 75;
inline constexpr UINT LVM_SETITEMW = LVM_FIRST + 76;
inline constexpr UINT LVM_INSERTITEMW = LVM_FIRST + 77;
inline constexpr UINT LVM_GETCOLUMNW = LVM_FIRST + 95;
inline constexpr UINT LVM_SETCOLUMNW = LVM_FIRST + 96;
inline constexpr UINT LVM_INSERTCOLUMNW = LVM_FIRST + 97;
inline constexpr UINT LVM_GETITEMTEXTW = LVM_FIRST + 115;
inline constexpr UINT LVM_SETITEMTEXTW = LVM_FIRST + 116;
// The plain names stand for the wide messages, so text is UTF-16 whichever spelling is used.
#define LVM_GETITEM LVM_GETITEMW
#define LVM_SETITEM LVM_SETITEMW
#define LVM_INSERTITEM LVM_INSERTITEMW
#define LVM_GETCOLUMN LVM_GETCOLUMNW
#define LVM_SETCOLUMN LVM_SETCOLUMNW
#define LVM_INSERTCOLUMN LVM_INSERTCOLUMNW
#define LVM_GETITEMTEXT LVM_GETITEMTEXTW
#define LVM_SETITEMTEXT LVM_SETITEMTEXTW

// Item records
inline constexpr UINT LVIF_TEXT = 0x0001;
inline constexpr UINT LVIF_IMAGE = 0x0002;
inline constexpr UINT LVIF_PARAM = 0x0004;
inline constexpr UINT LVIF_STATE = 0x0008;
inline constexpr UINT LVIS_FOCUSED = 0x0001;
inline constexpr UINT LVIS_SELECTED = 0x0002;
inline constexpr UINT LVIS_CUT = 0x0004;
inline constexpr UINT LVIS_DROPHILITED = 0x0008;
// Has no bits, so it cannot be tested with &; it means no condition on the item's state.
inline constexpr UINT LVNI_ALL = 0x0000;
inline constexpr UINT LVNI_FOCUSED = 0x0001;
inline constexpr UINT LVNI_SELECTED = 0x0002;
inline constexpr UINT LVNI_ABOVE = 0x0100;
inline constexpr UINT LVNI_BELOW = 0x0200;
inline constexpr int LVIR_BOUNDS = 0;
inline constexpr int LVIR_ICON = 1;
inline constexpr int LVIR_LABEL = 2;
inline constexpr int LVIR_SELECTBOUNDS = 3;
inline constexpr UINT LVHT_NOWHERE = 0x0001;
inline constexpr UINT LVHT_ONITEMICON = 0x0002;
inline constexpr UINT LVHT_ONITEMLABEL = 0x0004;
inline constexpr UINT LVHT_ONITEMSTATEICON = 0x0008;
// Equals 0x0E. Its state icon bit (0x0008) is also LVHT_ABOVE, so a point above the list passes a
// test against this mask as well; check iItem for -1 too.
inline constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;
inline constexpr UINT LVHT_ABOVE = 0x0008;
inline constexpr UINT LVHT_BELOW = 0x0010;
inline constexpr UINT LVHT_TORIGHT = 0x0020;
inline constexpr UINT LVHT_TOLEFT = 0x0040;
inline constexpr int LVSIL_NORMAL = 0;
inline constexpr int LVSIL_SMALL = 1;
inline constexpr int LVSIL_STATE = 2;
// Negative widths are requests, not sizes: this one fits the column to its widest text, the next
// one takes the header's text into account.
inline constexpr int LVSCW_AUTOSIZE = -1;
inline constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;

struct LVITEMW {
    UINT mask = 0;
    int iItem = 0;
    // 0 is the item itself, shown in the first column; 1 and up are the further columns.
    int iSubItem = 0;
    UINT state = 0;
    UINT stateMask = 0;
    // When setting, a terminated string to read; when getting, a buffer of the caller's that holds
    // cchTextMax characters, the terminator included.
    LPWSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    // Belongs to the whole item, not to a column. Programs keep here what links a row to their own
    // data, since indexes shift on insertion and deletion.
    LPARAM lParam = 0;
    int iIndent = 0;
};
using LVITEM = LVITEMW;
using LPLVITEM = LVITEMW*;

// Column records
inline constexpr UINT LVCF_FMT = 0x0001;
inline constexpr UINT LVCF_WIDTH = 0x0002;
inline constexpr UINT LVCF_TEXT = 0x0004;
inline constexpr UINT LVCF_SUBITEM = 0x0008;
inline constexpr int LVCFMT_LEFT = 0x0000;
inline constexpr int LVCFMT_RIGHT = 0x0001;
inline constexpr int LVCFMT_CENTER = 0x0002;

struct LVCOLUMNW {
    UINT mask = 0;
    int fmt = 0;
    int cx = 0;
    LPWSTR pszText = nullptr;
    int cchTextMax = 0;
    int iSubItem = 0;
    int iImage = 0;
    int iOrder = 0;
};
using LVCOLUMN = LVCOLUMNW;
using LPLVCOLUMN = LVCOLUMNW*;

// The caller sets pt, in the list's client coordinates, and the control fills in the rest. iItem
// starts at -1, the value for no item.
struct LVHITTESTINFO {
    POINT pt{};
    UINT flags = 0;
    int iItem = -1;
    int iSubItem = 0;
    int iGroup = 0;
};
using LPLVHITTESTINFO = LVHITTESTINFO*;

// Notifications (WM_NOTIFY to the parent)
inline constexpr int LVN_FIRST = -100;
// Sent before the change, when the parent can still refuse it by answering TRUE; LVN_ITEMCHANGED
// comes after it and is too late for that.
inline constexpr int LVN_ITEMCHANGING = LVN_FIRST - 0;
inline constexpr int LVN_ITEMCHANGED = LVN_FIRST - 1;
inline constexpr int LVN_INSERTITEM = LVN_FIRST - 2;
inline constexpr int LVN_DELETEITEM = LVN_FIRST - 3;
inline constexpr int LVN_DELETEALLITEMS = LVN_FIRST - 4;
// Codes count down from -100, so this is -108.
inline constexpr int LVN_COLUMNCLICK = LVN_FIRST - 8;
inline constexpr int LVN_KEYDOWN = LVN_FIRST - 55;
inline constexpr int LVN_GETINFOTIPW = LVN_FIRST - 58;
inline constexpr int LVN_GETDISPINFOW = LVN_FIRST - 77;
#define LVN_GETINFOTIP LVN_GETINFOTIPW
#define LVN_GETDISPINFO LVN_GETDISPINFOW

// LVM_SETITEMCOUNT flags of an owner-data list (LVS_OWNERDATA).
inline constexpr DWORD LVSICF_NOINVALIDATEALL = 0x00000001;
inline constexpr DWORD LVSICF_NOSCROLL = 0x00000002;

// LVN_ITEMCHANGED, LVN_DELETEITEM, LVN_COLUMNCLICK ...
struct NMLISTVIEW {
    // Must stay first: WM_NOTIFY passes a pointer to the NMHDR, and the handler reads its code
    // before casting the same pointer to the full record.
    NMHDR hdr{};
    int iItem = -1;
    int iSubItem = 0;
    // Compare with uOldState to see what changed: old 0x0001 and new 0x0003 differ in 0x0002, so
    // the focused item has just been selected.
    UINT uNewState = 0;
    UINT uOldState = 0;
    // LVIF_ bits; the two states have meaning when LVIF_STATE is among them.
    UINT uChanged = 0;
    POINT ptAction{};
    LPARAM lParam = 0;
};
using LPNMLISTVIEW = NMLISTVIEW*;
using NM_LISTVIEW = NMLISTVIEW;

// NM_CLICK, NM_DBLCLK, NM_RCLICK of a list view.
struct NMITEMACTIVATE {
    NMHDR hdr{};
    // -1 for a click beside the items, so check it before using it as an index.
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction{};
    LPARAM lParam = 0;
    // The fields above repeat NMLISTVIEW in the same order, so handlers that cast to the shorter
    // record still read them correctly. Keep both in step.
    UINT uKeyFlags = 0;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;

// LVN_GETDISPINFO of an owner-data list: the parent copies the text of
// item.iItem / item.iSubItem into item.pszText (item.cchTextMax characters,
// the terminator included) or points item.pszText at text of its own.
struct NMLVDISPINFOW {
    NMHDR hdr{};
    // Held by value, so the parent answers by writing into this record. Text it points pszText at
    // must outlive the handler, since the list reads it after the return; a local array would be
    // gone.
    LVITEMW item{};
};
using NMLVDISPINFO = NMLVDISPINFOW;
using LV_DISPINFO = NMLVDISPINFOW;

struct NMLVKEYDOWN {
    NMHDR hdr{};
    WORD wVKey = 0;
    UINT flags = 0;
};
using LPNMLVKEYDOWN = NMLVKEYDOWN*;

// The column header
inline constexpr UINT HDM_FIRST = 0x1200;
// The header has its own message range, apart from LVM_FIRST; these go to the header window, which
// LVM_GETHEADER answers.
inline constexpr UINT HDM_GETITEMCOUNT = HDM_FIRST + 0;
inline constexpr UINT HDM_GETITEMRECT = HDM_FIRST + 7;
// The control type in the owner-draw records, by which a parent tells a list view with
// LVS_OWNERDRAWFIXED from its other owner-drawn controls.
inline constexpr UINT ODT_LISTVIEW = 102;
