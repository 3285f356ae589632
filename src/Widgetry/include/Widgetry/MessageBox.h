// The system's own skinned message box, shown through three plain functions.
//
// Results: 1 the left (OK-slot) button, Enter on it, or the auto-close delay
// ran out; 2 the right (cancel-slot) button or Escape; 8 the close button at
// the top right; 0 the box could not be shown. Any thread may call them: the
// box runs on the GUI thread and the caller waits for its answer.
#pragma once

#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>

#include <platform/afxwin.h>

extern "C" {

// iconKind: 0/96 information, 32 question, 48/64 warning, 16 passed, other none.
// buttonMode: 0 one button "确 定", 1 "确 定"/"取 消", 4 "是"/"否", 146 "登 录"/"取 消".
int ShowMessageBox(const char16_t* caption, const char16_t* text, int iconKind, int buttonMode,
                   CWnd* parent = nullptr);
// The picture is the file at imagePath as it stands; the title stays the product name.
int ShowMessageBoxEx(const char16_t* caption, const char16_t* text, const char16_t* imagePath, int buttonMode,
                     CWnd* parent = nullptr);
// Information box without parent whose one button is disabled until it closes
// itself after delayMs (answering 1); the close button stays usable.
int ShowMessageBoxA(const char16_t* caption, const char16_t* text, int delayMs);

}

// Headless tests answer boxes without showing them: while a hook is set, every
// box goes to it (from the calling thread) and its answer is the box's result.
// ShowMessageBoxEx passes icon kind -1. nullptr restores the real box.
using MessageBoxHook = int (*)(const char16_t* caption, const char16_t* text, int iconKind, int buttonMode);
void SetMessageBoxHook(MessageBoxHook hook);

// The dialog behind the functions, template 212.
class CVTMessageBox : public CDialog {
public:
    enum { IDD = 212 };
    static constexpr int IDC_CLOSE_BUTTON = 1194;

    explicit CVTMessageBox(CWnd* pParent = nullptr);
    ~CVTMessageBox() override;  // deletes the picture

    void SetMessage(CString strCaption, CString strText, int nIconKind, int nButtonMode, int nDelay);
    // strCaption is not used: the title stays the product name.
    void SetMessageImage(CString strCaption, CString strText, CString strImagePath, int nButtonMode);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    int m_nResult = 0;  // 0 until the box closes, then 1, 2 or 8
    const CString& GetText() const { return m_strText; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void SetupButtons();
    // Our dialog units make template 212 smaller than the system's did: the box
    // grows (wider first, then taller) until its text fits above the buttons, at
    // most to the template's size in the system's units.
    void FitToText();

    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnCloseButton();
    // WM_SKINPAINT: wParam the HDC, lParam the client RECT; the frame is drawn already.
    afx_msg LRESULT OnSkinPaint(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CString m_strText;
    CString m_strCaption;
    int m_nButtonMode = 0;
    CSkinButton m_btnCancel;  // IDCANCEL, the right-hand button
    CSkinButton m_btnOK;      // IDOK, the left-hand button
    CSkinBtn m_btnClose;      // 1194, top right
    HBITMAP m_hPicture = nullptr;
    int m_nDelay = 0;  // auto-close after this many milliseconds; 0 none
};
