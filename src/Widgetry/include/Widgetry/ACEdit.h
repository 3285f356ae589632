// The auto-complete field: a single-line edit, or a combo box with an edit
// field, whose drop-down list (CACListWnd) shows the search-list entries that
// match what is typed (the whole text, the fragment between separators around
// the caret, or the entries of a folder). The arrow and page keys move through
// the list; Return, a click or the arrow keys copy the chosen entry into the
// field. An empty field shows a grey cue text.
//
// The parent hears of every text change and of every entry taken over
// (WM_ACEDIT_NOTIFY, <Widgetry/ACListWnd.h>).
#pragma once

#include <Widgetry/ACListWnd.h>
#include <Widgetry/SkinEdit.h>

// The mode bits (SetMode).
inline constexpr int ACEDIT_MODE_LIST = 0x1;       // the whole text is matched
inline constexpr int ACEDIT_MODE_SEPARATION = 0x2; // the fragment between separators around the caret
inline constexpr int ACEDIT_MODE_PATH = 0x4;       // a typed path: its folder fills the search list
inline constexpr int ACEDIT_MODE_FOLDER = 0x8;     // the entries of the start folder, bare names
inline constexpr int ACEDIT_MODE_OPEN_ON_KEY = 0x10; // the navigation keys open the whole list on an empty field
inline constexpr int ACEDIT_MODE_FIELDS = 0x20;    // entries are "|"-separated fields (ACLIST_FIELDS)
inline constexpr int ACEDIT_MODE_NO_FOLDERS = 0x10000;
inline constexpr int ACEDIT_MODE_NO_FILES = 0x20000;

class CACEdit : public CSkinEdit {
public:
    CACEdit();
    ~CACEdit() override;

    // After the attachment: creates the list window beside the field.
    void Init(CString strTips);
    void SetMode(int nMode);
    // Also sets separation mode, replacing every earlier mode bit.
    void SetSeparator(LPCWSTR lpszSeparators, wchar_t chPrefix);
    void AddSearchString(LPCWSTR lpszString);
    // Replace the search list, ended by a null pointer (an empty text), and sort it.
    void AddSearchStrings(LPCWSTR* ppStrings);
    void AddSearchStrings(CString* pStrings);
    void RemoveSearchAll();
    void SetStartDirectory(LPCWSTR lpszDirectory);

    // For a field attached to a combo box; -1 (or nothing) otherwise.
    int AddString(LPCWSTR lpszString);
    int GetLBText(int nIndex, LPWSTR lpszText);
    void GetLBText(int nIndex, CString& rString);
    int SetDroppedWidth(UINT nWidth);
    int FindString(int nStartAfter, LPCWSTR lpszString);
    int SelectString(int nStartAfter, LPCWSTR lpszString);
    void ShowDropDown(BOOL bShowIt = TRUE);
    void ResetContent();
    int GetCurSel();

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    static constexpr int kNotAttached = -1;
    static constexpr int kEdit = 1;
    static constexpr int kCombo = 2;
    static constexpr int kDriveChars = 3;
    static constexpr int kPartChars = 256;

    bool HandleKey(UINT nChar, bool bFromList);
    void ReadDirectory(CString strPath);
    int FindSepLeftPos(int nPos, bool bIncludeAfterPrefix = false);
    int FindSepLeftPos2(int nPos);
    int FindSepRightPos(int nPos);
    void DrawEditBox(CDC* pDC);
    int CaretPosition();
    // Splits a path into the four parts, each cut to its buffer.
    void SplitPath(const CString& strPath);
    void NotifyParent(WPARAM wParam);
    LRESULT ToCombo(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    CString TakenText(UINT nChar, bool bFromList);

    afx_msg void OnChange();
    afx_msg void OnFieldKillFocus();
    afx_msg void OnComboDropdown();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg LRESULT OnListNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CACListWnd m_Liste;
    CString m_EditText;
    CString m_SeparationStr;
    CString m_LastDirectory;
    WCHAR m_PrefixChar = 0;
    int m_iMode = ACEDIT_MODE_LIST;
    bool m_bInternalUpdate = false;
    int m_iType = kNotAttached;
    CWnd* m_pEdit = nullptr; // the edit field of an attached combo box
    WCHAR m_szDrive[kDriveChars] = {};
    WCHAR m_szDir[kPartChars] = {};
    WCHAR m_szFname[kPartChars] = {};
    WCHAR m_szExt[kPartChars] = {};
    CString m_strTips;
    CFont* m_pFont;
    CBrush m_brBack;
};
