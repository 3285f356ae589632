// CDialog: a "#32770" window built from a registered template table.
//
// DoModal creates the dialog hidden, owned by the parent's top-level window (or
// the active window), creates the controls in table order (the template's font
// to each), sends WM_INITDIALOG (OnInitDialog: UpdateData(FALSE); TRUE gives the
// first tab stop the focus), centres a dialog that OnInitDialog did not move or
// show, then runs the modal loop until EndDialog, destroys the window and
// answers the result (-1 when the dialog could not be created). A dialog ended
// during OnInitDialog is never shown. Create makes a modeless dialog the same way.
// IDOK and IDCANCEL commands (the buttons, Enter and Escape) call OnOK / OnCancel.
#pragma once

#include <platform/mfc/DialogTemplate.h>
#include <platform/mfc/Wnd.h>

#include <optional>
#include <string>

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);

    virtual INT_PTR DoModal();
    // Modal from a template that is not registered (DoModal then uses it).
    BOOL InitModalIndirect(const platform::DialogTemplate& dialog, CWnd* pParentWnd = nullptr);

    // Modeless; a null parent is the main window. Shown when the template has WS_VISIBLE.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL CreateIndirect(const platform::DialogTemplate& dialog, CWnd* pParentWnd = nullptr);

    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    // UpdateData(TRUE), then EndDialog(IDOK) when it succeeded.
    virtual void OnOK();
    virtual void OnCancel();

    // Focus and the default button, through the dialog's own procedure.
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;

    // The dialog keys (Tab, arrows, Enter, Escape) through IsDialogMessage; Escape
    // in a multi-line edit cancels the dialog.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    LPCTSTR m_lpszTemplateName = nullptr;
    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    BOOL PreTranslateInput(MSG* pMsg);

    DECLARE_MESSAGE_MAP()

private:
    std::optional<platform::DialogTemplate> FindTemplate() const;
    BOOL CreateFromTemplate(const platform::DialogTemplate& dialog, HWND hWndParent, bool modal);
    INT_PTR DoModalHere();
    BOOL CreateModelessHere(const platform::DialogTemplate& dialog, CWnd* pParentWnd);

    std::u16string m_strTemplateName;
    std::optional<platform::DialogTemplate> m_indirect;
    bool m_bEnded = false;
    INT_PTR m_nModalResult = -1;
};
