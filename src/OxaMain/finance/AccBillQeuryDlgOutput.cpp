// CAccBillQeuryDlg: printing, preview and export. None of them reads the grid:
// each asks the store again with the filters on screen, cleaned as the list
// cleans them, so all three select the same bills.
#include "finance/AccBillQeuryDlg.h"

#include "client/MVGetJsonData.h"
#include "finance/AccBillQueryRules.h"
#include "framework/ShopPrintHeader.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "print/PrintDlg.h"

// Prints, previews or exports the bills that match the page's filters. Both roads hide the period
// popup and run ReadControls before anything else, because the dates and search text they send are
// the members it fills. PrintBills lets FillPrintData turn the store's answer into print variables
// and then opens the print dialog, while ExportBills hands the raw reply on to the Excel writer. A
// failed query ends either road without a message from here.
void CAccBillQeuryDlg::PrintBills(int nAction)
{
    HidePeriodPopup();
    ReadControls();
    PrintVariableMap vars;
    int nRows = 0;
    // A null reply answers TRUE with nRows at 0, so the count is tested too and an empty list
    // opens no print dialog.
    if (!FillPrintData(KindValue(), m_strSearch, m_strFrom, m_strTo, vars, nRows) || nRows <= 0)
        return;
    const billquery::ListKind& kind = billquery::KindOf(m_nMode);
    CPrintDlg dlg(nullptr);
    dlg.m_entryCount = nRows;
    dlg.m_copies = 1;
    dlg.m_noteFileName = kind.pszTemplate;
    dlg.m_noteTypeName = kind.pszNoteType;
    dlg.m_title = kind.pszDesignerTitle;
    dlg.m_startMode = nAction;
    dlg.m_printVars = vars;
    dlg.DoModal();
}

// FALSE means the shop header or the query failed, and vars may then be partly filled. TRUE with
// nRows 0 is a valid empty answer.
BOOL CAccBillQeuryDlg::FillPrintData(int nKind, const CString& strSearch, const CString& strFrom, const CString& strTo,
                                     PrintVariableMap& vars, int& nRows)
{
    nRows = 0;
    const bool bSymbol = g_pMainDlg != nullptr && g_pMainDlg->m_nIsUseSymbol != 0;
    const CString strLineType = bSymbol ? u"varMoneyfloat" : u"varchar";
    if (!ReadShopPrintHeader(vars))
        return FALSE;
    CMVGetJsonData::SetPrintVariable(u"-1", u"BeginDate", strFrom, u"varchar", vars);
    CMVGetJsonData::SetPrintVariable(u"-1", u"EndDate", strTo, u"varchar", vars);

    CMVGetJsonData client;
    Json::Value reply;
    if (!client.QueryPayments(strFrom, strTo, nKind, strSearch, reply))
        return FALSE;
    if (reply.isNull())
        return TRUE;
    // The money format goes to the line amounts and the price format to the total. Without a main
    // window both show two decimals.
    const CString strMoney = g_pMainDlg != nullptr ? g_pMainDlg->m_strMoneyFormat : CString(u"%.02f");
    const CString strPrice = g_pMainDlg != nullptr ? g_pMainDlg->m_strPriceFormat : CString(u"%.02f");
    nRows = billquery::PutPrintLines(reply, strLineType, strMoney, strPrice, vars);
    return TRUE;
}

void CAccBillQeuryDlg::ExportBills()
{
    HidePeriodPopup();
    ReadControls();
    Json::Value reply;
    CMVGetJsonData client;
    if (!client.QueryPayments(m_strFrom, m_strTo, KindValue(), m_strSearch, reply))
        return;
    const billquery::ListKind& kind = billquery::KindOf(m_nMode);
    // With the fallback of 2 the decimals text becomes "-1,-1,-1,-1,-1,2,-1", which touches the
    // amount column alone.
    const int nDecimals = g_pMainDlg != nullptr ? g_pMainDlg->m_nPriceDecimals : 2;
    CUtils::ExportTypedRowsToExcel(kind.pszExportTitle, reply, kind.pszExportHeaders, billquery::kExportFields,
                                   billquery::kExportKinds, billquery::ExportDecimals(nDecimals), TRUE);
}
