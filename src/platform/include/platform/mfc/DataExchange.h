// Dialog data exchange: CDataExchange and the DDX_ / DDV_ functions that
// DoDataExchange calls. UpdateData(FALSE) writes members into controls,
// UpdateData(TRUE) reads them back and validates; a failed exchange gives the
// control the focus and makes UpdateData answer FALSE. While the exchange runs,
// control notifications to the window are dropped (so EN_CHANGE from writing
// an edit does not reach its handler).
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

struct HWND__;
using HWND = HWND__*;
class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    int m_idLastControl = 0;       // the control the last DDX_ call prepared
    BOOL m_bEditLastControl = FALSE;  // ... and whether it is edited as text

    // The control's window; fails the exchange when there is none.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Ends the exchange: the last prepared control gets the focus (its text
    // selected when it is an edit) and UpdateData answers FALSE.
    [[noreturn]] void Fail();
};

// Binds the control object to the dialog's control (subclassing it) once.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Texts; the number forms tell the operator when the text is not a number.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);

// Buttons: the check state; the index of the checked radio button of the group
// that starts at nIDC (-1 when none is checked).
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);

// Combo boxes: the selected index, or the text (reading: the edit's text, or
// the selected item's of a drop-down list; writing: the item that starts with
// the text is selected, and an editable combo box shows the text as it is).
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);

// After the DDX_Text of an edit: limits the edit while writing, fails a longer
// text while reading.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
