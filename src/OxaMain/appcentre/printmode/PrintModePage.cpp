/*
 * Gives the wizard's pages their common painting, button pictures, boxes and sign-in. A paint
 * draws the bottom band off screen and then calls the page's DrawPage, so a page overrides only
 * that. TakeOrder and AskFrame both reach the frame through GetParent, so they need the page to be
 * its child. EnsureCloudAccount uses the hook when one is set and the account dialog otherwise.
 */
#include "appcentre/printmode/PrintModePage.h"

#include "appcentre/printmode/DlgAdvancePrintMode.h"
#include "cloud/UserRegDlg.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageTemplate.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>

#include <functional>
#include <mutex>

namespace printmode {
namespace {

// Guards g_signInHook, and is held only while the hook is copied or replaced, not while it runs.
std::mutex g_hookLock;
std::function<bool(int)> g_signInHook;

} // namespace

void DrawBottomBand(CDC& dc, const CRect& client)
{
    CSkinImage* pBand = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\advance\\item_bk.bmp");
    if (pBand == nullptr || pBand->GetHeight() <= 0)
        return;
    const int h = pBand->GetHeight();
    // Anchored to the bottom edge: with a client bottom of 300 and a picture 40 high, the band
    // covers 260 to 300.
    pBand->StretchBlt(dc.GetSafeHdc(), client.left, client.bottom - h, client.Width(), h, 0, 0, 2, h);
}

platform::DialogTemplate PageTemplate(int nHeight, std::vector<platform::DialogItem> items)
{
    platform::DialogTemplate dialog = pagetemplate::Page(420, nHeight);
    dialog.items = std::move(items);
    return dialog;
}

void SkinItemButtons(std::initializer_list<CSkinButton*> buttons)
{
    for (CSkinButton* pButton : buttons)
        pButton->SetBackgroundImage(u"\\skin2\\advance\\btn_item_normal.bmp", u"\\skin2\\advance\\btn_item_over.bmp",
                                    u"\\skin2\\advance\\btn_item_down.bmp", u"\\skin2\\advance\\btn_item_normal.bmp",
                                    u"\\skin2\\advance\\btn_item_normal.bmp");
}

void SkinAdvanceButton(CSkinBtn& button, const char16_t* name)
{
    const CString strBase = CVantorWTS().GetWorkPath(0) + u"\\Skin2\\advance\\" + name;
    const CString strNormal = strBase + u"_normal.bmp";
    button.SetImage(strNormal, strBase + u"_over.bmp", strBase + u"_down.bmp", strNormal, 0);
}

void MakeFont(CFont& font, int nHeight, int nWeight)
{
    // A font that exists is kept, so repeated calls leak nothing; another height or weight takes
    // effect only after the font is deleted.
    if (font.GetSafeHandle() != nullptr)
        return;
    font.CreateFont(nHeight, 0, 0, 0, nWeight, FALSE, FALSE, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"宋体");
}

void Inform(const CString& strText)
{
    ShowMessageBox(nullptr, strText, 96, 0, nullptr);
}

bool Ask(const CString& strText)
{
    return ShowMessageBox(u"岚舟门市版", strText, 32, 4, nullptr) == 1;
}

CString CloudAccount()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_strCloudAccount : CString();
}

bool EnsureCloudAccount(int nStartPage)
{
    if (!CloudAccount().IsEmpty())
        return true;
    // Called through a copy, outside the lock: std::mutex is not recursive, so a hook that itself
    // calls SetSignInHook would otherwise deadlock.
    std::function<bool(int)> hook;
    {
        std::lock_guard<std::mutex> guard(g_hookLock);
        hook = g_signInHook;
    }
    bool bSucceeded = false;
    if (hook) {
        bSucceeded = hook(nStartPage);
    } else {
        CUserRegDlg dialog(nullptr);
        dialog.m_nStartPage = nStartPage;
        dialog.DoModal();
        bSucceeded = dialog.m_bSucceeded != 0;
    }
    // Success alone is not enough: the main window must also hold an account name by now.
    return bSucceeded && !CloudAccount().IsEmpty();
}

void SetSignInHook(std::function<bool(int nStartPage)> hook)
{
    std::lock_guard<std::mutex> guard(g_hookLock);
    g_signInHook = std::move(hook);
}

BEGIN_MESSAGE_MAP(CPrintModePage, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CPrintModePage::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Claims the background is erased, so Windows does not clear it before OnPaint and cause
    // flicker.
    return TRUE;
}

void CPrintModePage::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    const CRect client(0, 0, paint.Width(), paint.Height());
    DrawBottomBand(paint.Memory(), client);
    DrawPage(paint.Memory(), client);
}

BOOL CPrintModePage::PreTranslateMessage(MSG* pMsg)
{
    // CDialog would turn these keys into IDOK and IDCANCEL. Child controls lose them too, so a
    // multi-line edit gets no line break from Enter.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CPrintModePage::TakeOrder()
{
    // Borrows the frame's pointer as it is now; under another kind of parent m_pOrder stays
    // unchanged.
    if (auto* pFrame = dynamic_cast<CDlgAdvancePrintMode*>(GetParent()))
        m_pOrder = pFrame->m_pOrder;
}

void CPrintModePage::AskFrame(int nStep)
{
    // SendMessage returns only after the frame has handled the step.
    if (CWnd* pFrame = GetParent())
        pFrame->SendMessage(WM_STEP_REQUEST, static_cast<WPARAM>(nStep), 0);
}

} // namespace printmode
