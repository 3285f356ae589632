// CMVMainDlg: the top bar's text, the popups hidden when the page changes, and
// the two SMS windows.
#include "shell/MVMainDlg.h"

#include "framework/NotProvided.h"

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

void CMVMainDlg::HideChildWindows()
{
    // A popup destroyed without leaving the list is dropped; the walk then starts again.
    for (int i = 0; i < static_cast<int>(m_arrPopups.GetSize());) {
        auto* pPopup = static_cast<CWnd*>(m_arrPopups.GetAt(i));
        if (pPopup == nullptr || !::IsWindow(pPopup->GetSafeHwnd())) {
            m_arrPopups.RemoveAt(i);
            i = 0;
            continue;
        }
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

// The address book and the SMS send page come with the SMS screens.
void CMVMainDlg::OpenSmsPage(int /*bAddressBook*/)
{
    ShowNotProvided(this);
}

// Until the SMS send page exists there is no window to hand the texts to.
void CMVMainDlg::OpenSmsBroadcast(CString /*strRecipients*/, CString /*strText*/)
{
    OpenPageByTitle(u"短信群发");
}
