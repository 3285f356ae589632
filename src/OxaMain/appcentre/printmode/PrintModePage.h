// What the print-template service's pages share: the frame's order record,
// Enter and Esc swallowed, the bottom band and the fonts of their texts, the
// message to the frame, the sign-in and the information box.
#pragma once

#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/mfc/DialogTemplate.h>

#include <functional>
#include <initializer_list>
#include <vector>

class CPrinterDemoOrder;
class CSkinBtn;
class CSkinButton;
class CSkinImage;

namespace printmode {

// To the frame (and from the history's worker to its page): a step or a request.
inline constexpr UINT WM_STEP_REQUEST = WM_USER + 1313; // 2337

// The band "\skin2\advance\item_bk.bmp" stretched from its first 2 pixels
// along the bottom edge of the client area.
void DrawBottomBand(CDC& dc, const CRect& client);
// A page's template: a child 420 dialog units wide and nHeight high, in 宋体 9.
platform::DialogTemplate PageTemplate(int nHeight, std::vector<platform::DialogItem> items);
// The pages' small buttons on "\skin2\advance\btn_item_*.bmp".
void SkinItemButtons(std::initializer_list<CSkinButton*> buttons);
// A large picture button on "<work>\Skin2\advance\<name>_normal/_over/_down.bmp".
void SkinAdvanceButton(CSkinBtn& button, const char16_t* name);
// "宋体" of that height and weight.
void MakeFont(CFont& font, int nHeight, int nWeight);
// The information box of the service's pages (no parent).
void Inform(const CString& strText);
// A question with "是"/"否" under the product's caption; true for "是".
bool Ask(const CString& strText);
// An online account signed in: the main window's, or one the account dialog
// signs in now (nStartPage as the dialog's mode). False when none.
bool EnsureCloudAccount(int nStartPage = 1);
// The signed-in account's name; empty without one.
CString CloudAccount();

// Tests stand in for the account dialog: it answers whether the sign-in succeeded.
void SetSignInHook(std::function<bool(int nStartPage)> hook);

// A page of the wizard: the frame's record, Enter and Esc kept from ending it,
// and its paint: white with the bottom band, off screen, then the page's own.
class CPrintModePage : public CDialog {
  public:
    using CDialog::CDialog;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    CPrinterDemoOrder* m_pOrder = nullptr; // the frame's

  protected:
    // Takes the record of the frame (the parent) in OnInitDialog.
    void TakeOrder();
    void AskFrame(int nStep);
    // What the page draws over the band.
    virtual void DrawPage(CDC& /*dc*/, const CRect& /*client*/) {}

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

} // namespace printmode
