// CVantorStoreCtrl: a static that paints a background picture and a row of
// items (an optional 16 x 16 icon and an embossed bold caption), remembers the
// item under the mouse and the one last clicked, and can tie a window to each
// item and show one item's window as a simple page switcher.
#pragma once

#include <platform/afxwin.h>

#include <array>
#include <memory>

class CVantorStoreCtrl : public CStatic {
    DECLARE_DYNAMIC(CVantorStoreCtrl)
  public:
    static constexpr int kSlots = 48;
    static constexpr int kRowSlots = 16;
    static constexpr int kCountedSlots = 32;
    static constexpr int kMaxCaption = 31;
    static constexpr int kMaxText = 255;

    struct Item {
        CString strCaption;
        CString strText1;
        CString strText2;
        int nValues[4] = {};
        HICON hIcon = nullptr;
        CRect rect;
        CWnd* pWnd = nullptr;
        DWORD dwFlags = 0; // bit 0: selected
    };

    CVantorStoreCtrl();
    ~CVantorStoreCtrl() override;

    // 0 stored; -1 when the 32 counted slots are full or the caption is longer than 31
    // characters (the caption is every look-up's key: a cut one would find another item).
    int AddItem(CString strCaption, CString strText1, CString strText2, int n1, int n2, int n3, int n4, int nFlags);
    void RemoveAllItems();
    void SetItemSize(int nWidth, int nHeight, int nGap);
    void RecalcLayout();
    int ItemsFit();
    void SetBkImage(CString strPath);
    void SetItemIcon(int nPos, CString strIconPath);
    void SetItemIcon(CString strCaption, CString strIconPath);
    Item* FindItem(CString strCaption);
    int HasItem(CString strCaption);
    Item* GetItem(int nPos);
    int GetItemCount() const;
    int GetExtraItemCount() const;
    int HasExtraItems() const;
    void SetItemWnd(CString strCaption, CWnd* pWnd);
    CWnd* GetItemWnd(CString strCaption);
    void ShowItemWnd(int nPos);
    void ShowSelectedItemWnd();
    int SelectItem(CString strCaption);

    int LastItem() const { return m_nLastItem; }
    int SelectedItem() const { return m_nSelected; }
    int HoverItem() const { return m_nHover; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

  protected:
    void PreSubclassWindow() override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    int CountSlots(int nFrom, int nTo) const;
    HICON LoadSmallIcon(const CString& strPath) const;
    void DrawItems(CDC& dc);

    int m_nLastItem = -1;
    int m_nSelected = -1;
    int m_nHover = -1;
    std::unique_ptr<TRACKMOUSEEVENT> m_pTrack;
    int m_nItemWidth = 0;
    int m_nItemHeight = 0;
    int m_nGap = 0;
    std::array<std::unique_ptr<Item>, kSlots> m_items;
    HBITMAP m_hBackground = nullptr;
};
