// The drag section: home items that start a drag with the feedback window,
// a plain window registered with MV_UIToolBarDropTarget that answers messages
// 3000 to 3004, and a small view registered too, answering through its own
// handlers. What each is told goes to the page's message line.
#pragma once

#include <Widgetry/HomeListItem.h>
#include <Widgetry/UIToolBarDropTarget.h>
#include <Widgetry/UIToolBarDropWnd.h>

#include <platform/afxole.h>
#include <platform/afxwin.h>

#include <array>

namespace gallery {

// What the section's source drags: the item it started from.
class CHomeItemSource : public COleDataSource {
public:
    explicit CHomeItemSource(tagHOMELISTITEM_a* item) : m_pItem(item) {}
    tagHOMELISTITEM_a* m_pItem;
};

// The item the data object of a drag names; null for any other drag.
tagHOMELISTITEM_a* DraggedItem(COleDataObject* data);

// Home items stacked down the window; a press on one and a move start its drag.
class CHomeItemsWnd : public CWnd {
public:
    static constexpr int kItems = 3;
    CHomeItemsWnd();
    // The item's rectangle in client pixels; empty outside 0 .. kItems - 1.
    CRect ItemRect(int index) const;
    tagHOMELISTITEM_a& Item(int index) { return m_items[static_cast<size_t>(index)]; }
    // The feedback window while a drag runs, else null.
    MV_UIToolBarDropWnd* Feedback() { return m_bDragging ? &m_feedback : nullptr; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void DragItem(int index);

    std::array<tagHOMELISTITEM_a, kItems> m_items;
    MV_UIToolBarDropWnd m_feedback;
    bool m_bDragging = false;
    CFont m_font;
};

// A plain window that takes copies of home items and shows the last one dropped.
class CDropShelfWnd : public CWnd {
public:
    CString m_strDropped;

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnDragEnter(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDragOver(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDrop(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDropEx(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDragLeave(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CFont m_font;
};

// A small view: its drags reach its own handlers, not the messages.
class CDropView : public CView {
public:
    CString m_strDropped;

    DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave() override;
    BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CFont m_font;
};

class CDragSection : public CDialog {
public:
    enum {
        IDD = 33700,
        IDC_CAPTION = 33701,
        IDC_ITEMS = 33702,
        IDC_SHELF = 33703,
        IDC_VIEW = 33704,
    };
    explicit CDragSection(CWnd* pParent);
    ~CDragSection() override;
    BOOL OnInitDialog() override;

    // Client pixels of the section.
    static constexpr RECT kItemsRect{8, 28, 128, 288};
    static constexpr RECT kShelfRect{140, 28, 392, 180};
    static constexpr RECT kViewRect{140, 190, 392, 288};

    CHomeItemsWnd m_items;
    CDropShelfWnd m_shelf;
    CDropView m_view;
    MV_UIToolBarDropTarget m_shelfTarget;
    MV_UIToolBarDropTarget m_viewTarget;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

} // namespace gallery
