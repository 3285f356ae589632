// CMVMainDlg: the top bar's text, the popups hidden when the page changes, and
// the two SMS windows.
#include "shell/MVMainDlg.h"

#include "sms/SmsAddressBookLink.h"
#include "sms/SmsAppDlg1.h"

#include <utility>

namespace {

constexpr int kCaptionBand = 32;
constexpr int kTabBandTop = 70;
constexpr int kTabBandBottom = 115;

} // namespace

void CMVMainDlg::SetCaptionText(CString strText)
{
    m_strCaptionText = strText;
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    client.bottom = client.top + kCaptionBand;
    InvalidateRect(&client, TRUE);
}

void CMVMainDlg::HideChildWindows(CWnd* pKeep)
{
    // A popup's window is owned by the main window; the page that made it is the dialog's parent.
    const HWND hKeep = pKeep != nullptr ? pKeep->GetSafeHwnd() : nullptr;
    const auto kept = [hKeep](CWnd* pPopup) {
        const auto* pDialog = dynamic_cast<const CDialog*>(pPopup);
        const HWND hMaker = pDialog != nullptr && pDialog->m_pParentWnd != nullptr ? pDialog->m_pParentWnd->GetSafeHwnd()
                                                                                   : nullptr;
        return hKeep != nullptr && hMaker != nullptr && (hMaker == hKeep || ::IsChild(hKeep, hMaker));
    };
    // A popup destroyed without leaving the list is dropped; the walk then starts again.
    for (int i = 0; i < static_cast<int>(m_arrPopups.GetSize());) {
        auto* pPopup = static_cast<CWnd*>(m_arrPopups.GetAt(i));
        if (pPopup == nullptr || !::IsWindow(pPopup->GetSafeHwnd())) {
            m_arrPopups.RemoveAt(i);
            i = 0;
            continue;
        }
        if (!kept(pPopup))
            pPopup->ShowWindow(SW_HIDE);
        ++i;
    }
    if (GetSafeHwnd() == nullptr || m_tabCtrl.GetSafeHwnd() == nullptr || m_tabCtrl.GetActiveTitle().IsEmpty())
        return;
    CRect band;
    GetClientRect(&band);
    band.bottom = band.top + kTabBandBottom;
    band.top += kTabBandTop;
    InvalidateRect(&band, FALSE);
}

// 0 the send page, 1 the address book.
void CMVMainDlg::OpenSmsPage(int bAddressBook)
{
    if (!bAddressBook) {
        ShowSmsPage();
        return;
    }
    CString numbers;
    RunSmsAddressBook(numbers);
}

void CMVMainDlg::ShowSmsPage()
{
    DestroySmsPage();
    // No parent: the desktop's, so the page stands beside the main window.
    auto* pPage = new CSmsAppDlg1();
    if (!pPage->Create(CSmsAppDlg1::IDD, nullptr)) {
        delete pPage;
        return;
    }
    m_pSmsPage = pPage;
    pPage->CenterWindow();
    pPage->ShowWindow(SW_SHOW);
}

void CMVMainDlg::DestroySmsPage()
{
    if (m_pSmsPage == nullptr)
        return;
    CSmsAppDlg1* pPage = std::exchange(m_pSmsPage, nullptr);
    if (pPage->GetSafeHwnd() != nullptr)
        pPage->DestroyWindow();
    delete pPage;
}

LRESULT CMVMainDlg::OnSmsPageClosed(WPARAM, LPARAM)
{
    return 0;
}

void CMVMainDlg::OpenSmsBroadcast(CString strRecipients, CString strText)
{
    OpenPageByTitle(u"短信群发");
    if (m_pSmsPage != nullptr && m_pSmsPage->GetSafeHwnd() != nullptr)
        m_pSmsPage->SetRecipientsAndText(strRecipients, strText, 1);
}
