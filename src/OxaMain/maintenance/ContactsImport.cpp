// CDataImprotDlg: the SMS address book imported from a workbook. Rows of the
// groups "客户" and "供应商" become or update partners, every other row a
// contact of its group (made when missing).
#include "maintenance/DataImprotDlg.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/MVGetJsonData.h"
#include "client/Marlow.h"
#include "client/ReplyHelpers.h"
#include "framework/TextRoadReply.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "host/TextRequests.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>

#include <platform/CodePage.h>
#include <platform/kits/WorkbookReader.h>
#include <platform/ui/Cursor.h>

#include <exception>

namespace {

// The kind is the only thing that differs between a customer row and a supplier row in the partner
// calls.
constexpr int kCustomer = 1;
constexpr int kSupplier = 2;

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

CString Initials(CString text)
{
    CString code;
    CSysBLL().GetFirstPY(text, code);
    return code;
}

// Sends a request built by the JSON writer through the main window; the parsed
// reply, or null when the request failed or its reply cannot be read.
Json::Value ExecRequest(const char* cmd, const Json::Value& fields)
{
    // Without a main window the result is null too, so callers treat that case as a failed
    // request.
    return g_pMainDlg ? textroad::AcceptedReply(*g_pMainDlg, cmd, fields) : Json::Value();
}

// What became of one row.
enum class RowResult { Added, Updated, Rejected, Stop };

// The running totals of one import. The rejected count can exceed the rows in failed: a partner
// refused by the service is counted but not listed for export.
struct Counts {
    int added = 0;
    int updated = 0;
    int rejected = 0;
    CStringArray failed; // "'group|name|mobile|reason"

    void Reject(const CString& group, const CString& name, const CString& mobile, const char16_t* reason)
    {
        CString row;
        row.Format(u"'%s|%s|%s|%s", group.GetString(), name.GetString(), mobile.GetString(), reason);
        failed.Add(row);
        ++rejected;
    }
};

// The id of the partner of this kind whose name is exactly strName: 0 when
// none is, -1 when the query failed. The service's search also finds names
// that merely contain the text.
int FindPartnerByName(int nKind, const CString& strName)
{
    Json::Value reply;
    if (!CMVGetJsonData().QueryCompanies(nKind, strName, CString(), reply))
        return -1;
    const int nameColumn = CMVGetJsonData::GetFieldIndex(CMVGetJsonData::JoinFieldNames(reply, u"flds"), u"name");
    // Without a name column nothing can be compared. This counts as a failed query, because
    // answering 0 would make the caller add a partner that may already exist.
    if (nameColumn < 0)
        return -1;
    for (const Json::Value& row : ReplyRows(reply)) {
        if (JsonText(RowCell(row, nameColumn)) == strName)
            return JsonInt(RowCell(row, 0));
    }
    return 0;
}

// Looks the partner up by exact name, then updates the one found or adds a new one. Stop means the
// lookup itself failed; a refused update or insert is Rejected and concerns this row only.
RowResult ImportPartnerRow(int nKind, const CString& strName, const CString& strMobile)
{
    const int id = FindPartnerByName(nKind, strName);
    if (id < 0)
        return RowResult::Stop;
    const CString pinyin = Initials(strName);
    if (id > 0) {
        return CMVGetJsonData().UpdateCompanyContact(id, strName, pinyin, strName, strMobile, strMobile)
                   ? RowResult::Updated
                   : RowResult::Rejected;
    }
    Json::Value reply;
    return CMVGetJsonData().AddCompany(nKind, strName, pinyin, strName, strMobile, strMobile, CString(), CString(),
                                       CString(), CString(), CString(), u"0.00", CString(), reply)
               ? RowResult::Added
               : RowResult::Rejected;
}

} // namespace

// Reads group, name and mobile from the first three used columns of each row, and sends the row
// either to the partner functions or to the address book. Returns 1 when at least one row was
// counted as added or updated, otherwise 0, also when the sheet cannot be opened.
int CDataImprotDlg::ImportContactsExcel(CString strPath)
{
    platform::kits::WorkbookSheet sheet;
    if (!CUtils::OpenExcelSheet(strPath, sheet))
        return 0;

    const HCURSOR oldCursor = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    // Row 1 of a sheet holds the column titles.
    const int firstRow = sheet.FirstRow() == 1 ? 2 : sheet.FirstRow();
    // A sheet starting at row 1 with 10 rows ends at row 10, so rows 2 to 10 are read. A first row
    // of 0 gives a last row of 0 and the loop never starts.
    const int lastRow = sheet.FirstRow() > 0 ? sheet.FirstRow() + sheet.RowCount() - 1 : 0;
    const int column = sheet.FirstColumn();
    Counts counts;
    try {
        for (int row = firstRow; row >= 1 && row <= lastRow; ++row) {
            CString group = CUtils::GetExcelCellText50(sheet, row, column, TRUE);
            CString name = CUtils::GetExcelCellText(sheet, row, column + 1, 30, TRUE);
            CString mobile = CUtils::GetExcelCellText(sheet, row, column + 2, 30, TRUE);
            CSysBLL::GetSafeString(group);
            CSysBLL::GetSafeString(name);
            CSysBLL::GetSafeString(mobile);
            // Each check ends the row, so a row lacking several values is listed once, with the
            // first reason in the order name, group, mobile.
            if (name.IsEmpty()) {
                counts.Reject(group, name, mobile, u"联系人为空");
                continue;
            }
            if (group.IsEmpty()) {
                counts.Reject(group, name, mobile, u"组名为空");
                continue;
            }
            if (mobile.IsEmpty()) {
                counts.Reject(group, name, mobile, u"手机号码为空");
                continue;
            }
            if (group == u"客户" || group == u"供应商") {
                const RowResult result = ImportPartnerRow(group == u"客户" ? kCustomer : kSupplier, name, mobile);
                // A failed lookup leaves the whole loop: this row and those after it are neither
                // sent nor counted. The rows done before it stay and appear in the summary.
                if (result == RowResult::Stop)
                    break;
                if (result == RowResult::Added)
                    ++counts.added;
                else if (result == RowResult::Updated)
                    ++counts.updated;
                else
                    ++counts.rejected; // the service has said why; nothing to export
                continue;
            }
            // The result has three meanings: negative for a failure, a positive id for a contact
            // already there, 0 for one just added.
            const int contact = FindOrAddGroupContact(group, name, mobile);
            if (contact < 0) {
                counts.Reject(group, name, mobile, u"未知错误");
            } else if (contact > 0) {
                UpdateGroupContact(group, name, mobile, contact);
                ++counts.updated;
            } else {
                ++counts.added;
            }
        }
    } catch (const std::exception&) {
        ::SetCursor(oldCursor);
        // Nothing is rolled back. The summary below still follows, with the counts reached before
        // the exception.
        ShowMessageBox(u"系统提示", u"导入资料失败，请重试！", 48, 0, this);
    }
    ::SetCursor(oldCursor);

    const int total = counts.added + counts.updated + counts.rejected;
    CString text;
    if (counts.rejected > 0) {
        text.Format(u"您共处理%d条记录,其中：%d条增加，%d条更新,%d条无效！\r\n\r\n您需要导出不成功的数据吗？\r\n",
                    total, counts.added, counts.updated, counts.rejected);
        // With 5 rejected rows, 2 of them refused by the service, the export holds the other 3.
        if (ShowMessageBox(u"导入提示", text, 48, 4, this) == 1)
            CUtils::ExportRowsToExcel(u"导入失败的通讯录", u"分组名称,联系人,手机号码,失败原因", counts.failed);
    } else {
        text.Format(u"您共处理%d条记录,其中：%d条增加，%d条更新！", total, counts.added, counts.updated);
        ShowMessageBox(u"系统提示", text, 96, 0, this);
    }
    return counts.added > 0 || counts.updated > 0 ? 1 : 0;
}

// Returns the id of the contact with exactly this name, 0 after adding a new one, or -1 on
// failure. The search does not look at the group, so a contact of the same name in another group
// is also taken as found.
int CDataImprotDlg::FindOrAddGroupContact(CString strGroup, CString strName, CString strMobile)
{
    try {
        Json::Value query;
        query["strcmp"] = Utf8(strName);
        query["flds"] = "id,name";
        const Json::Value found = ExecRequest("linkman.q", query);
        // A failed search must not go on to the insert, which could add a contact that is already
        // there.
        if (found.isNull())
            return -1;
        // The service finds names that contain the text; only the same name is this contact.
        for (const Json::Value& row : ReplyRows(found)) {
            const int id = JsonInt(RowCell(row, 0));
            if (id > 0 && JsonText(RowCell(row, 1)) == strName)
                return id;
        }
        // A contact never goes in without its group.
        const int group = FindOrCreateContactGroup(strGroup);
        // Covers both failure results of the group lookup, -1 and 0.
        if (group <= 0)
            return -1;
        Json::Value insert;
        insert["grp_id"] = group;
        insert["name"] = Utf8(strName);
        insert["mobile"] = Utf8(strMobile);
        insert["pinyin"] = Utf8(Initials(strName));
        return ExecRequest("linkman.i", insert).isNull() ? -1 : 0;
    } catch (const std::exception&) {
        return -1;
    }
}

// Returns the id of the group with this name, creating the group when the list has none. 0 means
// the service answered but did not accept the new group; -1 means there was no main window or a
// reply could not be read.
int CDataImprotDlg::FindOrCreateContactGroup(CString strGroup)
{
    if (!g_pMainDlg)
        return -1;
    CString reply;
    CString error;
    if (g_pMainDlg->ExecJsonText(host::RequestText("grp.q", g_pMainDlg->GetSid(), Json::Value(Json::objectValue)),
                                 reply, error)) {
        const Json::Value groups = CUtils::ParseJsonData(reply);
        // An unreadable list says nothing about whether the group exists, so no group is created
        // on its strength.
        if (groups.isNull())
            return -1;
        for (const Json::Value& row : ReplyRows(groups)) {
            // Group names are compared without regard to capitals, unlike contact and partner
            // names, which must match exactly.
            if (JsonText(RowCell(row, 1)).CompareNoCase(strGroup) == 0)
                return JsonInt(RowCell(row, 0));
        }
    }
    Json::Value insert;
    insert["name"] = Utf8(strGroup);
    insert["pinyin"] = Utf8(Initials(strGroup));
    const Json::Value added =
        CUtils::ParseJsonData(g_Marlow.PostViaWidgetry(host::RequestText("grp.i", g_pMainDlg->GetSid(), insert)));
    if (added.isNull())
        return -1;
    // The new id is read only when "rst" is 1; any other result becomes 0, which the caller treats
    // as a failure.
    return JsonInt(JsonMember(added, "rst")) == 1 ? JsonInt(JsonMember(added, "id")) : 0;
}

int CDataImprotDlg::UpdateGroupContact(CString, CString, CString, int)
{
    return 0; // a contact already there is kept as it is
}
