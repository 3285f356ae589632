// Import and export of the wholesale prices. The price screen keeps the
// handlers (ImportPrices, ExportPrices) and hands the work to these functions
// with what they read of the screen.
#pragma once

#include <platform/CString.h>
#include <platform/afxwin.h>

struct PriceScreenView {
    CWnd* pPage = nullptr;          // owner of the dialogs and boxes
    CWnd* pProgressLabel = nullptr; // "正在导入中，请稍候..."
    CString strPartnerText;         // the partner box (1239) as it reads
    CString strProductText;         // the product box (2064) as it reads
    CString strPartnerCue;          // m_strPartnerCue
    CString strProductCue;          // m_strProductCue
    CString strPartnerId;           // m_strPartnerId: a partner picked in the picker
};

namespace partners {

// The import behind "导入(&I)" (1530). TRUE when rows were read (the screen
// then reloads its price list).
BOOL ImportPrices(const PriceScreenView& view);

// The export behind "导出(&E)" (1909) of the prices that match the two boxes.
void ExportPrices(const PriceScreenView& view);

} // namespace partners
