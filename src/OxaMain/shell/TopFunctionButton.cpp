/*
 * Makes one owner-drawn skin button per record and numbers the buttons from a counter shared by
 * the whole process. The constructor reads the counter, creates the button under that id and then
 * moves the counter on. Nothing here is locked, so records belong on one thread.
 */
#include "shell/TopFunctionButton.h"

#include <platform/afxwin.h>

namespace {

constexpr COLORREF kText = RGB(28, 68, 119);
constexpr COLORREF kDisabledText = RGB(190, 190, 190);

UINT g_nNextId = TopFunctionButton::kFirstId;

} // namespace

UINT TopFunctionButton::NextId()
{
    return g_nNextId;
}

void TopFunctionButton::ResetCounter()
{
    g_nNextId = kFirstId;
}

TopFunctionButton::TopFunctionButton(CString strCaption, CString strIcon, CString strTitle, CWnd* pParent)
    : m_strCaption(strCaption), m_strIcon(strIcon), m_strTitle(strTitle), m_pButton(std::make_unique<CSkinButton>())
{
    const UINT nId = g_nNextId;
    // The main window lays the buttons out.
    m_pButton->Create(m_strCaption, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 0, 0), pParent, nId);
    m_pButton->SetTextColor(kText, kText, kText, kText, kDisabledText);
    m_pButton->SetBackgroundImage(u"", u"\\skin2\\btn_over.png", u"\\skin2\\btn_down.png", u"", u"");
    m_pButton->SetLogoImage(u"\\skin2\\FunIcon\\" + m_strIcon, CPoint(13, 7), CPoint(5, 55));
    m_nId = nId;
    // The first record gets 9500 and the second 9501; destroying a record gives no id back.
    ++g_nNextId;
}

TopFunctionButton::~TopFunctionButton()
{
    if (m_pButton && m_pButton->GetSafeHwnd() != nullptr)
        m_pButton->DestroyWindow();
}
