// CSkinMenu: an owner-drawn menu. Every item it owns is owner-drawn and
// carries a CSkinMenuItemData record as its item data; pictures come from
// shared, counted icon sets (CSkinMenuIcons, CSkinMenuBitmaps). How items are
// measured and drawn is chosen process-wide by a draw mode: one CMenuTheme
// per mode names the routines and paints the popup windows' frames.
#pragma once

#include <platform/afxwin.h>

// Declares what a menu needs to paint its own items: a record per item, icon sets shared between
// menus, one theme per draw mode, and the menu class that ties them together. A picture may be
// given as an icon set, an image list, a bitmap or a plain index, and a record keeps it as a set
// pointer plus an index. For painting, a theme holds pointers to member routines of the menu
// class, so the menu supplies the code and the theme the choice. The active theme, the list of
// shared icon sets and the title font are static, so a change to one of them concerns the menus of
// the whole process.
class CSkinMenu;
class CSkinMenuIcons;

// Which neighbours RemoveMenu (text, which) takes away besides or instead of
// the item: the item itself, the one before, the one after, or both
// neighbours (the item stays).
enum ESeperator { SEPERATOR_NONE = 0, SEPERATOR_HEAD = 1, SEPERATOR_TAIL = 2, SEPERATOR_BOTH = 3 };

// One per item of a CSkinMenu, owned by the menu whose m_itemList holds it.
class CSkinMenuItemData : public CObject {
    // The run-time class information lets IsKindOf and DYNAMIC_DOWNCAST recognise the type; each
    // such declaration needs its IMPLEMENT_DYNAMIC in exactly one source file.
    DECLARE_DYNAMIC(CSkinMenuItemData)
  public:
    CSkinMenuItemData() = default;
    ~CSkinMenuItemData() override; // releases the icon set

    // Attaches a set (AddRef on it, Release on the old one).
    void SetIcons(CSkinMenuIcons* icons);

    CString m_strText;
    UINT m_nTitleFlags = 0;
    UINT m_nFlags = 0;
    UINT m_nID = 0;
    BOOL m_bSynced = 0;
    // A non-null pointer stands for one counted hold. Assign through SetIcons: a plain assignment
    // takes no hold, yet the destructor would still release one.
    CSkinMenuIcons* m_pIcons = nullptr;
    // Image lists count from 0, so the initial -1 can never name a picture.
    int m_nIconIndex = -1;
    // Pointer-sized so that SetItemDataPtr keeps a whole pointer.
    DWORD_PTR m_dwUserData = 0;
};

// One image list with the pictures of several commands: the command at index
// n of m_commandIds has its picture at 3n, a dark copy at 3n + 1 and a faded
// copy at 3n + 2. Shared process-wide through CSkinMenu::m_pSharedMenuIcons
// and counted by its holders.
class CSkinMenuIcons : public CObject {
    DECLARE_DYNAMIC(CSkinMenuIcons)
  public:
    CSkinMenuIcons();
    ~CSkinMenuIcons() override;

    virtual int FindImageIndex(UINT nID);
    virtual void RefreshColors();
    // The pointer comes without a length, so how far it may be read has to follow from the data
    // itself.
    virtual BOOL LoadFromToolInfo(const WORD* pToolInfo, COLORREF crTransparent);
    virtual BOOL LoadFromToolbarResource(LPCWSTR name, HINSTANCE module);
    // Takes the same arguments as LoadFromToolInfo, as MatchesResource does for
    // LoadFromToolbarResource, so an existing set can be asked about a request before a new one is
    // loaded.
    virtual BOOL MatchesToolInfo(const WORD* pToolInfo, COLORREF crTransparent);
    virtual BOOL MatchesResource(LPCWSTR name, HINSTANCE module);
    virtual BOOL LoadImageStrip(int width, int height, LPCWSTR name, HINSTANCE module);
    // The layout puts the dark copy directly after its picture and the faded one after that. When
    // images are appended, the order of calls must therefore be picture, dark, faded; for the
    // second command (n = 1) that gives images 3, 4 and 5.
    virtual int AddDarkImage(HICON hIcon, int index = -1);
    virtual int AddFadedImage(HICON hIcon, int index = -1);
    virtual BOOL RebuildDerivedImages();

    BOOL GetImageSize(int* cx, int* cy);
    CSize GetImageSize();
    void StoreResourceName(LPCWSTR name);
    int AddRef();
    int Release();

    // By Windows convention a resource name can be a small integer made by MAKEINTRESOURCE instead
    // of an address. Test it with IS_INTRESOURCE before reading characters through it or freeing
    // it.
    LPCWSTR m_pszResource = nullptr;
    HINSTANCE m_hResourceModule = nullptr;
    int m_nColorCount = 0;
    // RGB leaves the top byte zero (white is 0x00FFFFFF), so this initial value equals no real
    // colour. The tool-info form of LoadToolBar has the same value as its default.
    COLORREF m_clrTransparent = 0xFFFFFFFF;
    CImageList m_imageList;
    // The position of an id decides its pictures: the third id (n = 2) owns images 6, 7 and 8.
    // Inserting or removing an id without moving its three images shifts the pictures of the
    // commands after it.
    CArray<UINT, UINT&> m_commandIds;
    // Starts at 0 and not 1, so creating a set is not yet holding it; whoever keeps the pointer
    // has to call AddRef.
    DWORD m_nRefCount = 0;
};

// Null-safe forms of AddRef and Release: 0 for no set.
int AddRefIcons(CSkinMenuIcons* icons);
int ReleaseIcons(CSkinMenuIcons* icons);

// An icon set built from single pictures, one transparent colour per triple.
class CSkinMenuBitmaps : public CSkinMenuIcons {
    DECLARE_DYNAMIC(CSkinMenuBitmaps)
  public:
    CSkinMenuBitmaps();
    ~CSkinMenuBitmaps() override;

    // Replaces the base version: this set has a transparent colour for each triple in
    // m_transparentColors, where the base has the single m_clrTransparent.
    void RefreshColors() override;

    int AddBitmapResource(UINT nID, COLORREF crTransparent);
    // An icon brings its own mask, so no transparent colour is asked for. Icons added with the
    // default id of 0 cannot be told apart by id.
    int AddIcon(HICON hIcon, UINT nID = 0);
    int AddBitmap(CBitmap* pBitmap, COLORREF crTransparent);

    // Matched to the triples by position: entry 1 belongs to images 3, 4 and 5. A picture added
    // without an entry here would shift the colours of those that follow.
    CArray<DWORD, DWORD> m_transparentColors;
};

// One per draw mode: the three routines and the popup window's frame.
class CMenuTheme {
  public:
    using MeasureRoutine = void (CSkinMenu::*)(LPMEASUREITEMSTRUCT, BOOL bIsMenuBar);
    using DrawRoutine = void (CSkinMenu::*)(LPDRAWITEMSTRUCT, BOOL bIsMenuBar);

    // The routines passed in are protected members of CSkinMenu, so their addresses can be taken
    // only inside that class or its friends; themes have to be built there. Once stored, the
    // pointers can be called from anywhere.
    CMenuTheme(UINT nDrawMode, MeasureRoutine pfnMeasureItem, DrawRoutine pfnDrawItem, DrawRoutine pfnDrawTitle,
               DWORD dwStyleFlags = 0);
    virtual ~CMenuTheme();

    virtual BOOL PrepareMenuWindow(HWND hWnd);
    virtual BOOL RestoreMenuWindow(HWND hWnd);
    virtual BOOL DrawsFrame();
    // A default argument is taken from the static type of the call, not from the object. The value
    // here and in CMenuThemeXP must stay equal, or the same call would mean different things
    // through different pointer types.
    virtual BOOL PaintFrame(HWND hWnd, HDC hDC, BOOL bOnlyBorder = FALSE);
    virtual BOOL PaintBackground(HWND hWnd, HDC hDC);
    virtual BOOL AdjustClientRect(HWND hWnd, NCCALCSIZE_PARAMS* params);
    virtual BOOL AdjustWindowPos(HWND hWnd, WINDOWPOS* pos);
    virtual BOOL GetFrameRect(HWND hWnd, RECT* rect);

    // Frame helpers shared by the themes.
    static void FillFrameBorder(HDC hDC, const RECT& outer, const RECT& inner, COLORREF color);
    static void PaintShadow(HWND hWnd, HDC hDC, int x, int y);

    UINT m_nDrawMode = 0;
    DWORD m_dwStyleFlags = 0;
    // Needs a menu object to be called: (pMenu->*pTheme->m_pfnMeasureItem)(lpMIS, bIsMenuBar).
    // Calling it, or either draw routine, while null is undefined behaviour.
    MeasureRoutine m_pfnMeasureItem = nullptr;
    DrawRoutine m_pfnDrawItem = nullptr;
    DrawRoutine m_pfnDrawTitle = nullptr;
    CSize m_sizeBorderTopLeft;
    CSize m_sizeBorderBottomRight;
};

// Replaces only the painting of frame and background. AdjustClientRect, AdjustWindowPos and
// GetFrameRect remain the base's, so what is painted here must fit the geometry they give.
class CMenuThemeXP : public CMenuTheme {
  public:
    CMenuThemeXP(UINT nDrawMode, MeasureRoutine pfnMeasureItem, DrawRoutine pfnDrawItem, DrawRoutine pfnDrawTitle,
                 DWORD dwStyleFlags = 0);

    BOOL PaintFrame(HWND hWnd, HDC hDC, BOOL bOnlyBorder = FALSE) override;
    BOOL PaintBackground(HWND hWnd, HDC hDC) override;

    // The strip that joins a popup to its selected menu-bar item.
    static void PaintBarJoin(HWND hWnd, HDC hDC);
};

// The editing methods that share a name with CMenu's non-virtual ones, such as AppendMenuW,
// InsertMenuW, RemoveMenu and DeleteMenu, hide them and do not override them. A call through a
// CMenu pointer therefore reaches the base version, which knows nothing of the item records.
class CSkinMenu : public CMenu {
    DECLARE_DYNAMIC(CSkinMenu)
    friend class CSkinMenuHook;

  public:
    // ---- building and editing ----
    explicit CSkinMenu(HMENU hParent = nullptr);
    ~CSkinMenu() override;

    // Virtual slots after the base's, in order.
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    // Windows asks for the size of an owner-drawn item when its menu is first shown, not at every
    // paint.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    virtual BOOL LoadMenuW(int nResource);
    // MAKEINTRESOURCE(n) lands here, while a plain n picks the int form. A bare nullptr fits this
    // form and the HMENU form equally and does not compile.
    virtual BOOL LoadMenuW(LPCWSTR lpszResourceName);
    virtual BOOL LoadMenuW(HMENU hMenu);
    virtual BOOL DestroyMenu();
    virtual void DrawTitle(LPDRAWITEMSTRUCT lpDIS, BOOL bIsMenuBar);
    virtual BOOL EraseBkgnd(HWND hWnd, HDC hDC);
    virtual void OnInitMenuPopup();
    virtual BOOL OnUnInitPopupMenu();

    CSkinMenu* AppendODPopupMenu(LPCWSTR lpstrText);

    BOOL AppendODMenu(LPCWSTR lpstrText, UINT nFlags, UINT nID, CSkinMenuIcons* pIcons, int nIndex);
    // A bare nullptr as the picture source is ambiguous with the icon-set form; give it a type.
    BOOL AppendODMenu(LPCWSTR lpstrText, UINT nFlags, UINT nID, CImageList* pList, int nIndex);
    BOOL AppendODMenu(LPCWSTR lpstrText, UINT nFlags, UINT nID, CBitmap* pBmp);
    // With four arguments the type of the last one picks the overload: an int, even a literal 0,
    // is an icon index here, while a pointer goes to the bitmap form.
    BOOL AppendODMenu(LPCWSTR lpstrText, UINT nFlags = MF_OWNERDRAW, UINT nID = 0, int nIconNormal = -1);

    BOOL InsertODMenu(UINT nPosition, LPCWSTR lpstrText, UINT nFlags, UINT nID, CSkinMenuIcons* pIcons, int nIndex);
    BOOL InsertODMenu(UINT nPosition, LPCWSTR lpstrText, UINT nFlags, UINT nID, CImageList* pList, int nIndex);
    BOOL InsertODMenu(UINT nPosition, LPCWSTR lpstrText, UINT nFlags, UINT nID, CBitmap* pBmp);
    // The default flags lack MF_BYPOSITION. By Windows convention nPosition is then a command id,
    // so add that flag to mean an index.
    BOOL InsertODMenu(UINT nPosition, LPCWSTR lpstrText, UINT nFlags = MF_OWNERDRAW, UINT nID = 0,
                      int nIconNormal = -1);

    // Windows argument order; forward to AppendODMenu and InsertODMenu.
    BOOL AppendMenuW(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR lpszNewItem = nullptr, int nIconNormal = -1);
    BOOL AppendMenuW(UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem, CImageList* pList, int nIndex);
    BOOL AppendMenuW(UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem, CBitmap* pBmp);
    BOOL InsertMenuW(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR lpszNewItem = nullptr,
                     int nIconNormal = -1);
    BOOL InsertMenuW(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem, CImageList* pList,
                     int nIndex);
    BOOL InsertMenuW(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem, CBitmap* pBmp);

    BOOL ModifyODMenu(UINT nPosition, UINT nFlags, UINT nID, LPCWSTR lpstrText);
    BOOL ModifyODMenu(UINT nPosition, UINT nFlags, UINT nID, const CBitmap* pBmp);
    BOOL ModifyODMenu(LPCWSTR lpstrText, UINT nID, int nIconNormal);
    BOOL ModifyODMenu(LPCWSTR lpstrText, UINT nID, CSkinMenuIcons* pIcons, int nIndex);
    BOOL ModifyODMenu(LPCWSTR lpstrText, UINT nID, CImageList* pList, int nIndex);
    BOOL ModifyODMenu(LPCWSTR lpstrText, UINT nID, CBitmap* pBmp);
    // GDI's hatch styles count from 0 (HS_HORIZONTAL), so the default of -1 names none of them.
    BOOL ModifyODMenu(LPCWSTR lpstrText, UINT nID, COLORREF fill, COLORREF border, int hatchStyle = -1);
    // A literal 0 as the second argument fits this form and the one with a numeric id equally and
    // does not compile; write 0u for the id.
    BOOL ModifyODMenu(LPCWSTR lpstrText, LPCWSTR optionText, int nIconNormal);

    BOOL SetMenuText(UINT id, CString string, UINT nFlags = MF_BYCOMMAND);
    BOOL GetMenuText(UINT id, CString& string, UINT nFlags = MF_BYCOMMAND);

    // The caller's value belongs in the record's m_dwUserData, because the system's own item-data
    // slot already carries the record. Writing that slot through the Windows API would cut the
    // item off from its record.
    BOOL SetItemData(UINT uiId, DWORD_PTR dwItemData, BOOL fByPos = FALSE);
    BOOL SetItemDataPtr(UINT uiId, void* pItemData, BOOL fByPos = FALSE);
    DWORD_PTR GetItemData(UINT uiId, BOOL fByPos = FALSE) const;
    void* GetItemDataPtr(UINT uiId, BOOL fByPos = FALSE) const;

    BOOL SetMenuTitle(LPCWSTR pTitle, UINT nTitleFlags = 0);
    BOOL RemoveMenuTitle();

    BOOL DeleteMenu(UINT uiId, UINT nFlags);
    BOOL RemoveMenu(UINT uiId, UINT nFlags);
    // In a menu of Open, separator, Save, separator, Exit, removing "Save" with SEPERATOR_NONE
    // leaves two separators side by side, while SEPERATOR_BOTH leaves Open, Save, Exit.
    int RemoveMenu(LPCWSTR pText, ESeperator sPos = SEPERATOR_NONE);

    // ---- finding and synchronising ----
    int GetMenuPosition(LPCWSTR pText);
    // The result is typed as the base class, so it needs a checked downcast before any CSkinMenu
    // method is used on it.
    CMenu* GetSubMenu(int nPos) const;
    CMenu* GetSubMenu(LPCWSTR lpszSubMenuName) const;
    // The item may sit in a submenu, so nLoc is to be used with the returned menu and not with the
    // one asked.
    CSkinMenu* FindMenuOption(int nId, int& nLoc);
    CSkinMenu* FindMenuOption(LPCWSTR lpstrText, int& nLoc);
    CSkinMenu* FindAnotherMenuOption(int nId, int& nLoc, CArray<CSkinMenu*, CSkinMenu*>& newSubs,
                                     CArray<int, int&>& newLocs);
    CSkinMenuItemData* FindMenuItem(UINT nId);
    // Item data arrives in messages as a bare number, and a menu of another class may store
    // anything there, so a plain cast to a record would be wrong for such an item.
    CSkinMenuItemData* CheckMenuItemData(ULONG_PTR nItemData) const;

    void SynchronizeMenu();
    CSkinMenuItemData* NewODMenu(UINT pos, UINT nFlags, UINT nID, LPCWSTR string);
    void InitializeMenuList(int value);
    void DeleteMenuList();
    CSkinMenuItemData* FindMenuList(UINT nID);

    // ---- icons, toolbars and check marks ----
    CSkinMenuIcons* GetMenuIcon(int& nIndex, UINT nID, CImageList* pil, int xoffset);
    CSkinMenuIcons* GetMenuIcon(int& nIndex, int nID);
    CSkinMenuIcons* GetMenuIcon(int& nIndex, CBitmap* pBmp);
    CSkinMenuIcons* GetToolbarIcons(UINT nToolBar, HINSTANCE hInst = nullptr);
    DWORD SetMenuIcons(CSkinMenuIcons* pMenuIcons);
    BOOL LoadToolBar(LPCWSTR lpszResourceName, HINSTANCE hInst = nullptr);
    BOOL LoadToolBar(UINT nToolBar, HINSTANCE hInst = nullptr);
    BOOL LoadToolBar(WORD* pToolInfo, COLORREF crTransparent = 0xFFFFFFFF);
    BOOL LoadToolBars(const UINT* arID, int n, HINSTANCE hInst = nullptr);
    BOOL LoadFromToolBar(UINT nID, UINT nToolBar, int& xoffset);
    BOOL AddBitmapToImageList(CImageList* pList, UINT nResourceID);
    // Both parameters are ints, the unselected one first, so the compiler does not notice a swap.
    void LoadCheckmarkBitmap(int unselect, int select);

    // ---- routing ----
    static void OnInitMenuPopup(HWND hWnd, CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    // Static because the message goes to the owner window. MEASUREITEMSTRUCT carries an item id
    // and item data but no menu handle, so the menu has to be searched for; DRAWITEMSTRUCT does
    // name its menu, in hwndItem.
    static BOOL OnMeasureItem(const MSG* pMsg);
    // The result has the form WM_MENUCHAR expects: the action in the high word and the item's
    // position in the low word. Running the item at position 3 is MAKELRESULT(3, MNC_EXECUTE), or
    // 0x00020003.
    static LRESULT FindKeyboardShortcut(UINT nChar, UINT nFlags, CMenu* pMenu);
    static CMenu* FindPopupMenuFromID(CMenu* pMenu, UINT nID);
    static CMenu* FindPopupMenuFromID(HMENU hMenu, UINT nID);
    // An id alone can be shared by several items (separators commonly have 0), so the item data is
    // needed to tell them apart.
    static CMenu* FindPopupMenuFromIDData(CMenu* pMenu, UINT nID, ULONG_PTR pData);
    static CMenu* FindPopupMenuFromIDData(HMENU hMenu, UINT nID, ULONG_PTR pData);
    static void OnSysColorChange();

    // ---- settings and colours (the data model) ----
    static UINT SetMenuDrawMode(UINT nDrawMode);
    static UINT GetMenuDrawMode();
    static BOOL SetSelectDisableMode(BOOL bSelectDisable);
    static BOOL GetSelectDisableMode();
    static BOOL SetXpBlendig(BOOL bEnable = TRUE);
    static BOOL GetXpBlendig();
    static BOOL SetNewMenuBorderAllMenu(BOOL bEnable = TRUE);
    static BOOL GetNewMenuBorderAllMenu();
    static void SetMenuTitleFont(CFont* pFont);
    static void SetMenuTitleFont(LOGFONTW* pLogFont);
    // Answers a copy; changing it has no effect until it is passed to SetMenuTitleFont.
    static LOGFONTW GetMenuTitleFont();
    static BOOL IsNewShell();
    static HBITMAP LoadSysColorBitmap(int nResourceId);

    static COLORREF GetMenuColor(HMENU hMenu = nullptr);
    static COLORREF GetMenuBarColor(HMENU hMenu = nullptr);
    static COLORREF GetMenuBarColorXP();
    static COLORREF GetMenuBarColor2003();

    static HBITMAP LoadResourceBitmapColors(LPCWSTR lpszResourceName, HINSTANCE hInst, int* pColorCount);
    static HBRUSH GetMenuBarBrush();
    static void SetSkinMenuBackground(HMENU hMenu);
    static BOOL RedrawMenuItem(CWnd* pOwner, CMenu* pMenu, int nPos, UINT nState);

    // Six arguments of one type, in an order that differs from that of the fields, which begin
    // with the text and selection colours; a mix-up compiles without complaint.
    void SetMenuStyles(DWORD clrBarGradient, DWORD clrReserved, DWORD clrMenuText, DWORD clrSelection,
                       DWORD clrSelectionBorder, DWORD clrMenuBar);
    void SetIconSize(int width, int height);
    COLORREF SetBitmapBackground(COLORREF newColor);
    COLORREF GetBitmapBackground();
    HMENU GetParent();
    BOOL IsPopup();
    BOOL SetPopup(BOOL bIsPopup = TRUE);
    CRect GetLastActiveMenuRect();
    BOOL SetMenuData(DWORD_PTR dwMenuData);
    // The number and pointer forms are two views of the one slot m_dwMenuData, so the later call
    // replaces the earlier value.
    BOOL SetMenuDataPtr(void* pMenuData);
    DWORD_PTR GetMenuData();
    void* GetMenuDataPtr();

    // Process-wide settings.
    static LOGFONTW m_MenuTitleFont;
    static int m_bEnableXpBlending;
    static int m_bNewMenuBorderAllMenu;
    static int m_bSelectDisable;
    static DWORD_PTR m_dwLastActiveItem;
    static CMenuTheme* m_pActMenuDrawing;
    // The list holds bare pointers and deletes none of the sets. A set must leave the list before
    // it is destroyed, or a later search would follow a dead pointer.
    static CTypedPtrList<CPtrList, CSkinMenuIcons*>* m_pSharedMenuIcons;

  protected:
    // ---- routing ----
    BOOL IsMenuBar(HMENU hMenu = nullptr);
    void SetLastMenuRect(HDC hDC, LPRECT pRect);
    BOOL Replace(UINT nID, UINT nNewID);

    // ---- measuring, titles and glyphs ----
    void MeasureItem_OldStyle(LPMEASUREITEMSTRUCT lpMIS, BOOL bIsMenuBar);
    void MeasureItem_Icy(LPMEASUREITEMSTRUCT lpMIS, BOOL bIsMenuBar);
    void MeasureItem_WinXP(LPMEASUREITEMSTRUCT lpMIS, BOOL bIsMenuBar);
    // Has the signature of DrawRoutine, as the DrawItem_ routines below do, so that a theme can
    // point to it; a changed parameter list would no longer fit CMenuTheme.
    void DrawMenuTitle(LPDRAWITEMSTRUCT lpDIS, BOOL bIsMenuBar);
    BOOL Draw3DCheckmark(CDC* pDC, CRect rect, HBITMAP hbmpChecked, HBITMAP hbmpUnchecked, DWORD nState);
    void ColorBitmap(CDC* pDC, CBitmap& bmp, CSize size, COLORREF fill, COLORREF border, int hatchStyle = -1);
    void DrawSpecialChar(CDC* pDC, LPCRECT pRect, WCHAR sign, BOOL bBold);
    void DrawSpecialCharStyle(CDC* pDC, LPCRECT pRect, WCHAR sign, DWORD dwStyle);
    void DrawSpecial_OldStyle(CDC* pDC, LPCRECT pRect, UINT nID, DWORD dwStyle);
    void DrawSpecial_WinXP(CDC* pDC, LPCRECT pRect, UINT nID, DWORD dwStyle);

    // ---- XP styles ----
    void DrawItem_WinXP(LPDRAWITEMSTRUCT lpDIS, BOOL bIsMenuBar);
    void DrawItem_XP_2003(LPDRAWITEMSTRUCT lpDIS, BOOL bIsMenuBar);

    // ---- classic, icy and special styles ----
    void DrawItem_OldStyle(LPDRAWITEMSTRUCT lpDIS, BOOL bIsMenuBar);
    void DrawItem_Icy(LPDRAWITEMSTRUCT lpDIS, BOOL bIsMenuBar);
    void DrawItem_SpecialStyle(LPDRAWITEMSTRUCT lpDIS, BOOL bIsMenuBar);

  public:
    // Fields, in order; the colours are those of SetMenuStyles.
    COLORREF m_clrMenuText;
    // Like m_clrMenuText and m_clrSelectionBorder beside it, this has no initialiser, so a
    // constructor has to set it before anything is painted.
    COLORREF m_clrSelection;
    COLORREF m_clrSelectionBorder;
    COLORREF m_clrBarGradient = 0;
    COLORREF m_clrReserved = 0;
    COLORREF m_clrMenuBar = 0;
    // The array stores pointers and does not delete what they point to; each record has to be
    // deleted before its entry is dropped, which also releases its icon set.
    CTypedPtrArray<CPtrArray, CSkinMenuItemData*> m_itemList;
    CTypedPtrArray<CPtrArray, HMENU> m_subMenuHandles;
    int m_iconWidth = 16;
    int m_iconHeight = 16;
    HWND m_hOwnerWnd = nullptr;
    // The top byte is set, so no value made by RGB equals this one; black would be 0x00000000.
    COLORREF m_clrBitmapBackground = 0xFF000000;
    CImageList* m_pCheckImages = nullptr;
    BOOL m_bSharedCheckImages = 0;
    int m_nCheckSelBitmapId = -1;
    int m_nCheckBitmapId = -1;
    HMENU m_hParentMenu = nullptr;
    // A menu counts as a popup from the start; one that serves as a menu bar needs
    // SetPopup(FALSE), since that method's default argument is TRUE.
    BOOL m_bPopup = 1;
    CRect m_rcLastActive;
    int m_nOpenPopups = 0;
    DWORD_PTR m_dwMenuData = 0;
};
