// CBaseDataWnd: the home page's row of large icons for the basic-data functions,
// titled "基础资料". A click opens the entry's title through the screen
// dispatcher with the parameter 0.
#pragma once

#include "shell/HomePanelWnd.h"

#include <map>
#include <memory>

struct BaseDataItem : HomeEntry {
    CString icon; // a file name in "\Skin2\FunIcon\"; empty shows "Big.bmp"
};

class CBaseDataWnd : public CHomePanelWnd {
  public:
    static constexpr const char16_t* kClassName = u"CBaseDataWnd";

    CBaseDataWnd();
    ~CBaseDataWnd() override;

    BOOL Create(const RECT& rect, CWnd* pParent, UINT nID);
    // Replaces the texts of the entry with that key, or adds an entry; always 1.
    int AddItem(int nKey, CString strText, CString strIcon);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    const std::map<int, std::unique_ptr<BaseDataItem>>& Items() const { return m_items; }
    // The picture an entry shows, as the skin image cache names it.
    static CString IconPath(const BaseDataItem& item);

  protected:
    void DrawPanel(CDC& dc, const CRect& client) override;
    HomeEntry* EntryAt(CPoint point) override;
    BOOL UsesHandCursor() const override { return FALSE; }
    void OnEntryClicked(HomeEntry* pEntry) override;

  private:
    void DrawEntry(CDC& dc, BaseDataItem& item, int iconLeft, int iconTop);

    std::map<int, std::unique_ptr<BaseDataItem>> m_items;
    int m_nSeenCount = 0; // entries at the last paint
    int m_nTitleTop = 4;
    int m_nTitleLeft = 10;
    int m_nTitleHeight = 12;
    int m_nTitleGap = 15;
    int m_nSpacing = 3;
    int m_nIconSize = 48;
    int m_nMargin = 16;
    CFont m_fontTitle;
    CFont m_fontText;
    CSkinImage* m_pImgHover = nullptr;
};
