// CMVMainDlg: the smaller steps of the start: the stock warning, the hot keys
// and the online-status worker.
#include "shell/MVMainDlg.h"

#include "shell/PopupMsgBoxDlg.h"

namespace {

struct HotKey {
    int nId;
    UINT nModifiers;
    UINT nKey;
};

constexpr HotKey kHotKeys[] = {
    {CMVMainDlg::ID_HOTKEY_CTRL_DOWN, MOD_CONTROL, VK_DOWN},   {CMVMainDlg::ID_HOTKEY_CTRL_UP, MOD_CONTROL, VK_UP},
    {CMVMainDlg::ID_HOTKEY_CTRL_RIGHT, MOD_CONTROL, VK_RIGHT}, {CMVMainDlg::ID_HOTKEY_LOCK, MOD_ALT, VK_DELETE},
    {CMVMainDlg::ID_HOTKEY_LOCK_KEYPAD, MOD_ALT, VK_DECIMAL},
};

} // namespace

void CMVMainDlg::ShowStartupStockWarning()
{
    if (!m_nIsStockWarning)
        return;
    // -1: the request failed, which the start does not mention.
    const int count = LoadStockWarnings();
    if (count <= 0)
        return;
    CString strLine;
    strLine.Format(u"您的库存有%d种类型的产品超限，请注意处理!", count);
    CStringArray lines;
    lines.Add(strLine);
    ShowPopupNotice(u"库存预警提醒", &lines, nullptr, 1, 5000);
}

void CMVMainDlg::RegisterHotKeys()
{
    // A key another program holds is left to it.
    for (const HotKey& key : kHotKeys)
        ::RegisterHotKey(m_hWnd, key.nId, key.nModifiers, key.nKey);
    m_bHotKeysActive = 1;
}

UINT CMVMainDlg::OnlineStatusThread(LPVOID pParam)
{
    auto* pMain = static_cast<CMVMainDlg*>(pParam);
    if (pMain == nullptr)
        return 0;
    pMain->m_bOnlineStatusBusy = 1;
    pMain->SendOnlineStatus(0);
    pMain->m_bOnlineStatusBusy = 0;
    return 0;
}

int CMVMainDlg::SendOnlineStatus(int bUpload)
{
    if (m_strShopGuid.IsEmpty())
        return 0;
    if (bUpload)
        PostWedServiceData3();
    return ReportOnline(0);
}
