// The pages of a tile panel (CCoreListPanel): as many tiles a page as the panel
// fits, a row of radio buttons under the panel, one a page (at most the
// buttons made), and the first entry shown. The app centre and the template
// centre page their lists the same way; each derives from this and keeps its
// own lists and panel.
#pragma once

#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/afxwin.h>

class CCoreListPanel;
class CGrapRadioBox;
struct tagCORELISTITEM;

class CTilePaging {
  public:
    CTilePaging() = default;
    CTilePaging(const CTilePaging&) = delete;
    CTilePaging& operator=(const CTilePaging&) = delete;
    // Deletes the page buttons (their windows go with the parent).
    virtual ~CTilePaging();

    // The rules, without windows.
    // Pages of nCount entries nPageSize a page (the last page may be short).
    static int PageCount(int nCount, int nPageSize);
    // The page size a panel of that many columns and rows holds; 10 below 1.
    static int PageSize(int nColumns, int nRows);
    // The current page after the list shrank: stepped back to the last page
    // that holds entries (an empty list keeps it).
    static int PageAfterShrink(int nCount, int nPageNo, int nPageSize);
    // The first entry shown: back to the page's start when it lies at or beyond
    // the page's end (the page size shrank); 0 when negative, or on a single
    // first page.
    static int CorrectedFirstIndex(int nFirstIndex, int nPageNo, int nPageSize, int nPageCount);
    // Whether the panel still holds the tile: its clicks are posted, and a
    // refill in between deletes the tile a click names.
    static bool HoldsItem(CCoreListPanel& panel, const tagCORELISTITEM* pItem);

    int m_nEntryCount = 0;
    int m_nPageSize = 10; // 10 until the panel has measured itself
    int m_nPageNo = 1;    // from 1
    int m_nPageCount = 1;
    CPtrArray m_arrPageButtons; // CGrapRadioBox*, this object's own
    int m_nPageButtonCount = 10;
    int m_nFirstIndex = 0;

  protected:
    // The buttons nFirstId, nFirstId + 1, ... as owner-drawn radios of the
    // "\skin2\radio_png\" pictures, children of the parent with empty rectangles.
    void CreatePageButtons(CWnd* pParent, UINT nFirstId, const CString& strWorkPath);
    // Count, page size, page count and the current page for a list of nCount.
    void RecountPaging(int nCount, int nColumns, int nRows);
    // 20 x 28 buttons 30 apart, from 30 to 2 pixels above the bottom, centred
    // on the page count's row; the current page's checked, those beyond hidden.
    void LayoutPagingButtons(const CRect& client);
    void CorrectFirstIndex();
    // Button n (from 0) clicked: false for the current page's button (nothing
    // changes); else it is checked, the others cleared, its page current and
    // the first index at its start.
    bool SelectPagingButton(int n);
    CGrapRadioBox* PageButton(int nIndex) const;
};
