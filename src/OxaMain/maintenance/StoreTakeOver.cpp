/*
 * Makes a database file the store, either by handing it to the service as it is or by converting
 * it first. The cloud-disk path checks the file as a whole, sorts it by its tables, and then takes
 * one of those two ways or refuses it with a text. A converted ledger also gets its cash balance
 * set, which needs the new store in place, so it comes after the conversion. Both accepted ways
 * end in FinishTakeOver.
 */
#include "maintenance/StoreTakeOver.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "maintenance/BackupFileCheck.h"
#include "maintenance/LegacyPictureSeam.h"
#include "maintenance/OXAUpdateDlg.h"
#include "maintenance/OldLedgerImportRules.h"

#include <platform/CppSQLite3.h>
#include <platform/Time.h>

namespace oldledger {

BOOL TakeOverCurrentLayout(const CString& strPath, Json::Value& reply, int nFlag)
{
    CMVGetJsonData data;
    reply.clear();
    if (!data.CopyBackupForRestore(strPath, reply, nFlag))
        return FALSE;
    // Emptied between the two requests, so nothing of the copy's answer is left among the
    // update's.
    reply.clear();
    return data.UpdateRestoredData(reply);
}

BOOL SetCashBalanceAfterConversion()
{
    CMVGetJsonData data;
    const CString today = CTime::GetCurrentTime().Format(u"%Y-%m-%d");
    Json::Value reply;
    if (!data.QueryFundFlow(today, today, 1, reply))
        return FALSE;
    const Json::Value& cash = JsonMember(reply, "init_amt_import");
    if (cash.isNull())
        return TRUE;
    // With no main window to ask, the balance is written with two decimal places.
    const int nPlaces = g_pMainDlg != nullptr ? g_pMainDlg->m_nMoneyDecimals : 2;
    CString sql;
    sql.Format(u"update accts set cur_amt=%s where name='现金'", CUtils::FormatNumber(JsonReal(cash), nPlaces).GetString());
    Json::Value answer;
    return data.ExecSql(sql, answer);
}

BOOL TakeOverCloudBackup(const CString& strPath, CString& strText)
{
    strText.Empty();
    // Whole and a database before anything else looks at it.
    switch (InspectBackupFile(strPath)) {
    // Older and Foreign pass as well: this step only sorts out unusable files, and ClassifyLedger
    // decides by the tables what becomes of the rest.
    case BackupFileState::Current:
    case BackupFileState::Older:
    case BackupFileState::Foreign:
        break;
    default:
        strText = kCloudDamaged;
        return FALSE;
    }
    LedgerKind kind = LedgerKind::Plain;
    try {
        CppSQLite3DB db;
        db.open(strPath);
        kind = ClassifyLedger(db);
        // Closed before the file goes to the service or the conversion, so this connection holds
        // nothing on it by then.
        db.close();
    } catch (const CppSQLite3Exception&) {
        strText = kCloudDamaged;
        return FALSE;
    }
    switch (kind) {
    case LedgerKind::CurrentLayout: {
        Json::Value reply;
        if (!TakeOverCurrentLayout(strPath, reply)) {
            strText = kCloudServiceRefused;
            return FALSE;
        }
        break;
    }
    case LedgerKind::OlderEdition:
        strText = kCloudNotThisProduct;
        return FALSE;
    case LedgerKind::Industry:
        strText = kIndustry;
        return FALSE;
    case LedgerKind::Plain: {
        COXAUpdateDlg conversion;
        if (!conversion.RunConversion(strPath, COXAUpdateDlg::Caller::CloudRestore, {}, strText))
            return FALSE;
        if (!SetCashBalanceAfterConversion())
            return FALSE;
        break;
    }
    }
    // Reached only by a current-layout file the service accepted or a plain ledger whose
    // conversion and cash balance both succeeded.
    return FinishTakeOver();
}

} // namespace oldledger
