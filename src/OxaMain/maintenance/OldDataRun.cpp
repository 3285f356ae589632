// COXAUpdateDlg::RunConversion: the one run of every caller. Nothing of the
// store changes before the whole converted copy is handed over: the ledger is
// copied privately (the chosen file is never written), the service writes a
// cleared copy of the store, the steps change that copy at once and fill the
// list, the list runs on it in one transaction and the service takes it over.
#include "maintenance/OXAUpdateDlg.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/MVGetJsonData.h"
#include "maintenance/OldDataText.h"

#include <MVBLL/LockMgr.h>
#include <MVBLL/SysBLL.h>
#include <platform/FileSystem.h>
#include <platform/Profile.h>
#include <platform/SuperLog.h>

#include <json/value.h>

#include <algorithm>
#include <span>
#include <vector>

namespace {

using StepFn = BOOL (*)(COXAUpdateDlg&, CppSQLite3DB&, CStringArray&);

// A step with the subject of its failure texts, which also names it in the run's reason.
struct StepDef {
    const char16_t* subject;
    StepFn run;
};

enum Step {
    kCost, kStoreInfo, kUnits, kSettings, kCategories, kUsers, kBillCodes, kOnlineAccount, kProjects,
    kProducts, kPictures, kContactGroups, kCompanies, kAccounts, kCustomerPrices, kVipLevels, kVipMembers,
    kSaleOrders, kSaleBills, kPurBills, kStockFlow, kReceipts, kPayments, kIncomeExpense, kTransfers, kNotes,
    kStepCount
};

const StepDef kSteps[kStepCount] = {
    {u"成本计算", [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray&) { return d.RecalcOldStockCost(db); }},
    {u"导入店铺信息", [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray&) { return d.ImportStoreInfo(db); }},
    {u"导入货品单位", [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportUnits(db, l); }},
    {u"导入系统设置信息", [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportSettings(db, l); }},
    {u"导入货品类别", [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportCategories(db, l); }},
    {u"导入用户信息", [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportUsers(db, l); }},
    {u"导入BillCode信息", [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportBillCodes(db, l); }},
    {u"导入云平台账号信息",
     [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportOnlineAccount(db, l); }},
    {u"导入收支项目", [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportProjects(db, l); }},
    {u"导入货品资料", [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportProducts(db, l); }},
    {u"导入货品图片数据", [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportPictures(db, l); }},
    {u"导入联系人组信息",
     [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportContactGroups(db, l); }},
    {u"导入往来单位信息", [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportCompanies(db, l); }},
    {u"导入结算账户信息", [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportAccounts(db, l); }},
    {u"导入客户报价信息",
     [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportCustomerPrices(db, l); }},
    {u"导入会员类别信息", [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportVipLevels(db, l); }},
    {u"导入会员管理信息", [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportVipMembers(db, l); }},
    {u"导入销售订单信息", [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportSaleOrders(db, l); }},
    {u"导入销售单信息", [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportSaleBills(db, l); }},
    {u"导入进货单信息", [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportPurBills(db, l); }},
    {u"导入货品库存", [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportStockFlow(db, l); }},
    {u"导入收付款单信息",
     [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportReceiptsPayments(db, 1, l); }},
    {u"导入收付款单信息",
     [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportReceiptsPayments(db, 2, l); }},
    {u"导入收入支出信息",
     [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportIncomeExpense(db, l); }},
    {u"导入资金转入转出信息",
     [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportFundTransfers(db, l); }},
    {u"导入备忘录信息", [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportNotes(db, l); }},
};

// One place of a caller's order: the step and the progress after it (-1: unchanged).
struct Place {
    Step step;
    int progress;
};

// The import worker's order, with the settlement accounts, the pictures and the
// sale orders in the places the restore gives them: a ledger imported through the
// page keeps its accounts (the money rows name them), its pictures and its orders.
constexpr Place kImportOrder[] = {
    {kCost, 4},          {kStoreInfo, 8},        {kUnits, 12},          {kSettings, -1},
    {kCategories, 16},   {kBillCodes, -1},       {kUsers, -1},          {kOnlineAccount, 20},
    {kProjects, 24},     {kProducts, 28},        {kPictures, -1},       {kContactGroups, 32},
    {kCompanies, 36},    {kAccounts, 40},        {kCustomerPrices, 44}, {kVipLevels, 48},
    {kVipMembers, 52},   {kSaleOrders, -1},      {kSaleBills, 56},      {kPurBills, 60},
    {kStockFlow, 64},    {kReceipts, 68},        {kPayments, 72},       {kIncomeExpense, 76},
    {kTransfers, 80},    {kNotes, 84},
};

// The local restore and the start-up upgrade.
constexpr Place kRestoreOrder[] = {
    {kCost, 4},          {kStoreInfo, 8},        {kUnits, 12},          {kSettings, 12},
    {kCategories, 16},   {kUsers, 16},           {kBillCodes, 16},      {kOnlineAccount, 20},
    {kProjects, 24},     {kProducts, 24},        {kPictures, 28},       {kContactGroups, 32},
    {kCompanies, 36},    {kAccounts, 40},        {kCustomerPrices, 44}, {kVipLevels, 48},
    {kVipMembers, 52},   {kSaleOrders, 56},      {kSaleBills, 60},      {kPurBills, 64},
    {kStockFlow, 68},    {kReceipts, 72},        {kPayments, 76},       {kIncomeExpense, 80},
    {kTransfers, 84},    {kNotes, 88},
};

// The cloud-disk restore: the counters after the accounts; its progress by place as the restore's.
constexpr Place kCloudOrder[] = {
    {kCost, 4},          {kStoreInfo, 8},        {kUnits, 12},          {kSettings, 12},
    {kCategories, 16},   {kUsers, 16},           {kOnlineAccount, 16},  {kProjects, 20},
    {kProducts, 24},     {kPictures, 24},        {kContactGroups, 28},  {kCompanies, 32},
    {kBillCodes, 36},    {kAccounts, 40},        {kCustomerPrices, 44}, {kVipLevels, 48},
    {kVipMembers, 52},   {kSaleOrders, 56},      {kSaleBills, 60},      {kPurBills, 64},
    {kStockFlow, 68},    {kReceipts, 72},        {kPayments, 76},       {kIncomeExpense, 80},
    {kTransfers, 84},    {kNotes, 88},
};

std::span<const Place> OrderOf(COXAUpdateDlg::Caller caller)
{
    switch (caller) {
    case COXAUpdateDlg::Caller::ImportWorker:
        return kImportOrder;
    case COXAUpdateDlg::Caller::LocalRestore:
    case COXAUpdateDlg::Caller::StartupUpgrade:
        return kRestoreOrder;
    case COXAUpdateDlg::Caller::CloudRestore:
        break;
    }
    return kCloudOrder;
}

void RemoveDbFile(const CString& path)
{
    ::DeleteFile(path);
    ::DeleteFile(path + u"-journal");
}

// The ledger's version: "Version" of SystemInfo's first row, empty without one.
CString LedgerVersion(CppSQLite3DB& db)
{
    if (!olddata::HasTable(db, u"SystemInfo"))
        return {};
    CppSQLite3Query q = db.execQuery(u"SELECT * FROM SystemInfo");
    if (q.eof() || q.fieldIndex(u"Version") < 0)
        return {};
    return CString(q.getStringField(u"Version"));
}

// The service's words for a refusal, else the given text.
CString ReplyMessage(const Json::Value& reply, const char16_t* otherwise)
{
    const CString msg = reply.isObject() ? JsonText(JsonMember(reply, "msg")) : CString();
    return msg.IsEmpty() ? CString(otherwise) : msg;
}

// Cleans up on every way out of the run: the connections closed, the copies gone.
class RunScope {
public:
    RunScope(COXAUpdateDlg& dlg, CConversionStore& store, CString ledgerCopy, CString storeCopy)
        : m_dlg(dlg), m_store(store), m_ledgerCopy(std::move(ledgerCopy)), m_storeCopy(std::move(storeCopy))
    {
    }
    ~RunScope()
    {
        m_dlg.m_pStore = nullptr;
        m_dlg.m_dbOld.close();
        m_store.Close();
        RemoveDbFile(m_ledgerCopy);
        RemoveDbFile(m_storeCopy);
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    COXAUpdateDlg& m_dlg;
    CConversionStore& m_store;
    CString m_ledgerCopy;
    CString m_storeCopy;
};

} // namespace

BOOL COXAUpdateDlg::RunConversion(const CString& strLedgerPath, Caller caller, const ProgressSink& progress,
                                  CString& strReason)
{
    CLockMgr<CCSWrapper> lock(&CSysBLL::m_lock, TRUE);
    strReason.Empty();
    const CString ledgerCopy = g_strWorkPath + u"\\dataold.tmp";
    const CString storeCopy = g_strWorkPath + u"\\datatemp.db";
    const CString fileName =
        strLedgerPath.Mid(std::max(strLedgerPath.ReverseFind(u'\\'), strLedgerPath.ReverseFind(u'/')) + 1);
    // What the user reads: the file, the step and that the store was left as it was.
    auto fail = [&](const CString& step, const CString& why) {
        strReason.Format(u"账套“%s”导入失败（%s）：%s\n当前数据没有改变。", fileName.GetString(), step.GetString(),
                         why.GetString());
        CSuperLog::WriteLog(u"RunConversion: " + step + u" " + why, 1, true);
        return FALSE;
    };

    CConversionStore store;
    CString messages;
    m_pStepMessage = &messages;
    struct MessageScope {
        CString*& target;
        ~MessageScope() { target = nullptr; }
    } messageScope{m_pStepMessage};
    m_dbOld.close();
    // Leftovers of a run that was ended from outside.
    RemoveDbFile(ledgerCopy);
    RemoveDbFile(storeCopy);
    RunScope scope(*this, store, ledgerCopy, storeCopy);

    if (!::CopyFile(strLedgerPath, ledgerCopy, FALSE))
        return fail(u"读取账套", u"无法读取账套文件");
    CString version;
    try {
        m_dbOld.open(ledgerCopy);
        version = LedgerVersion(m_dbOld);
    } catch (const CppSQLite3Exception& e) {
        return fail(u"读取账套", e.errorMessage());
    }

    // The scripts bring the ledger up to the last older layout, on the private copy.
    const bool ownScripts = caller == Caller::LocalRestore || caller == Caller::StartupUpgrade;
    ExecScriptFolder(version, ownScripts ? u"scripts_msb" : u"scripts_tlx");
    if (progress && !progress(4))
        return fail(u"升级账套", u"导入已停止");

    {
        CMVGetJsonData client;
        Json::Value reply;
        if (!client.BackupData(storeCopy, reply, 1)) {
            return fail(u"数据副本", ReplyMessage(reply, u"无法取得清空后的数据副本"));
        }
    }
    if (!store.Open(storeCopy))
        return fail(u"数据副本", store.LastError());
    m_pStore = &store;

    if (caller == Caller::CloudRestore)
        MarkOldDataRestored();

    CStringArray list;
    // Where each step's statements end in the list, to name the step of a failing one.
    std::vector<std::pair<INT_PTR, Step>> ends;
    // A step without a position of its own keeps the last one; the sink still
    // hears of it, so a stop takes effect before the next step.
    int shown = 4;
    for (const Place& place : OrderOf(caller)) {
        const StepDef& step = kSteps[place.step];
        if (!step.run(*this, m_dbOld, list))
            return fail(step.subject, messages.IsEmpty() ? CString(u"未能完成") : messages);
        ends.emplace_back(list.GetSize(), place.step);
        if (place.progress >= 0)
            shown = place.progress;
        if (progress && !progress(shown))
            return fail(step.subject, u"导入已停止");
    }

    // The list on the copy in one transaction: all of it, or the copy is dropped.
    // A failure is kept by table and error only: statements carry names,
    // passwords and accounts.
    INT_PTR failed = -1;
    bool ran = store.Exec(u"begin transaction;");
    for (INT_PTR at = 0; ran && at < list.GetSize(); ++at)
        if (!list[at].IsEmpty() && !store.Exec(list[at]))
            ran = false, failed = at;
    if (!ran || !store.Exec(u"commit transaction;")) {
        const CString why = store.LastError();
        store.Exec(u"rollback transaction;");
        const char16_t* subject = u"写入数据";
        for (const auto& [end, step] : ends)
            if (failed >= 0 && failed < end) {
                subject = kSteps[step].subject;
                break;
            }
        return fail(subject, why);
    }
    store.Close();

    {
        CMVGetJsonData client;
        Json::Value reply;
        if (!client.CopyBackupForRestore(storeCopy, reply)) {
            return fail(u"替换数据", ReplyMessage(reply, u"数据服务未能接收转换后的数据"));
        }
    }

    // Only now is the store the converted one: the login list follows its operators.
    if (m_bHasConvertedUsers) {
        const CString ini = g_strWorkPath + u"\\UserCfg\\UserInfo.ini";
        ::WritePrivateProfileString(u"UserInfo", u"UserName", m_strConvertedUserNames, ini);
        ::WritePrivateProfileString(u"UserInfo", u"LASTUSER", u"", ini);
    }
    return TRUE;
}
