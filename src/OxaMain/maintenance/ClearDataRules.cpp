/*
 * Keeps one table of texts and setting values for each of the two operations and builds the safety
 * backup's name from the chosen table.
 */
#include "maintenance/ClearDataRules.h"

#include "host/TextRequests.h"

namespace cleardata {

namespace {

// Filled by position in the order of OperationTexts. The fields share one type, so two swapped
// entries would still compile.
const OperationTexts kClear = {
    u"清空数据",
    u"您是否了解门市版清除数据操作？如果已经了解，请选中，然后单击清除数据按钮",
    u"清空数据前请先删除云报表中店铺数据，\r\n点击登录删除！",
    u"清空数据",
    u"您确认要清空数据吗？",
    u"cleardata",
    u"数据清空",
    u"数据清空失败，门市版稍后会重新启动！",
    u"数据清空成功！数据备份路径：%s \r\n门市版软件稍后会重新启动！",
    u"DATABASE CLEAR BY %s!",
    u"IsClearData",
    u"1",
};

const OperationTexts kCarryForward = {
    u"门市版",
    u"您是否了解门市版结转数据操作？如果已经了解，请选中，然后单击结转数据按钮",
    u"结转数据前请先删除云报表中店铺数据，\r\n点击登录删除！",
    u"门市版",
    u"您确认要结转数据吗？",
    u"recdata",
    u"数据结转",
    u"结转数据失败，门市版软件稍后会重新启动！",
    u"结转数据成功！数据备份路径：%s \r\n门市版软件稍后会重新启动！",
    u"DATABASE rec BY %s!",
    u"IsRecClearData",
    u"0",
};

} // namespace

const OperationTexts& TextsOf(Operation operation)
{
    return operation == Operation::Clear ? kClear : kCarryForward;
}

CString SafetyBackupFile(const CString& strFolder, Operation operation, const CTime& when)
{
    // The folder is joined as it stands: "D:\b\" with CarryForward starts the name "D:\b\recdata".
    return strFolder + TextsOf(operation).filePrefix + when.Format(u"%Y-%m-%d-%H-%M-%S") + u".bak";
}

CString CloudReportAddress(const CString& strPage, const CString& strNetId)
{
    return host::CloudReportAddress(strPage, strNetId);
}

} // namespace cleardata
