// One big function button under the caption (home, online shop, app centre,
// store check-up, settings): the record makes and styles its button; the main
// window keeps the records by command id and places the buttons.
#pragma once

#include <Widgetry/SkinButton.h>
#include <platform/CString.h>

#include <memory>

class CWnd;

class TopFunctionButton {
  public:
    // The button is made at once as a visible child of pParent, with the next
    // id of the process-wide counter.
    TopFunctionButton(CString strCaption, CString strIcon, CString strTitle, CWnd* pParent);
    ~TopFunctionButton();
    TopFunctionButton(const TopFunctionButton&) = delete;
    TopFunctionButton& operator=(const TopFunctionButton&) = delete;

    // The first id of the counter, the start of the main window's range 9500-9600.
    static constexpr UINT kFirstId = 9500;
    // The id the next record takes.
    static UINT NextId();
    // Back to the first id; only once no record of the process is left.
    static void ResetCounter();

    UINT m_nId = 0;
    CString m_strCaption;
    CString m_strIcon;  // file name in "\skin2\FunIcon\"
    CString m_strTitle; // the function's title, what the button opens
    std::unique_ptr<CSkinButton> m_pButton;
};
