// The import behind the partner lists' "导入(&I)": the file chosen, the sheet
// read whole, one service command per row, the rejected rows set aside with
// their reasons and offered for export.
#include "partners/PartnerImport.h"

#include "partners/PartnerImportRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/ExcelSheetSave.h"
#include "framework/ImportSheetRows.h"
#include "framework/Utils.h"
#include "maintenance/DataImprotDlg.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>

#include <platform/CRuntime.h>
#include <platform/kits/WorkbookReader.h>

#include <exception>

namespace partners {

namespace {

using partnerimport::PartnerRow;

// The tally of one run. Each row read from the sheet raises exactly one of the three, whichever
// way it ends.
struct Counters {
    int nAdded = 0, nUpdated = 0, nInvalid = 0;
};

// The label is optional: a view without one, or with a label whose window does not exist, is left
// alone, so the import also runs without a visible page.
void ShowProgress(const PartnerListView& view, bool bShow)
{
    if (view.pProgressLabel == nullptr || view.pProgressLabel->GetSafeHwnd() == nullptr)
        return;
    if (bShow)
        view.pProgressLabel->SetWindowText(u"正在导入中，请稍候...");
    view.pProgressLabel->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// The stored customers and suppliers by name; FALSE when a query failed (it has been shown).
BOOL ReadNameBook(CMVGetJsonData& client, partnerimport::PartnerNameBook& book)
{
    // Both types are read whichever list is importing, because HeldByOtherType needs the names of
    // the opposite type as well.
    for (int type : {1, 2}) {
        Json::Value reply;
        if (!client.QueryCompanies(type, CString(), u"id,name", reply))
            return FALSE;
        // The reply lists its own column names in flds, so the positions of id and name are looked
        // up there and not assumed.
        const CString fields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
        const int idAt = CMVGetJsonData::GetFieldIndex(fields, u"id");
        const int nameAt = CMVGetJsonData::GetFieldIndex(fields, u"name");
        for (const Json::Value& row : ReplyRows(reply))
            book.Add(type, JsonInt(RowCell(row, idAt)), JsonText(RowCell(row, nameAt)));
    }
    return TRUE;
}

CString PinyinOf(const CString& strName)
{
    CString name = strName, code;
    CSysBLL().GetFirstPY(name, code);
    return code;
}

// The errmsg text wins and msg is read only when errmsg gives nothing. With both empty the reason
// is empty too, and the rejected line ends in a bare "|".
CString FailureText(const Json::Value& reply)
{
    CString text = JsonText(JsonMember(reply, "errmsg"));
    if (text.IsEmpty())
        text = JsonText(JsonMember(reply, "msg"));
    return text;
}

void ShowSummary(const PartnerListView& view, const partnerimport::ImportTexts& texts, const Counters& n,
                 const CStringArray& rejected)
{
    // The total is derived and not counted apart: 5 added, 2 updated and 1 invalid give 8.
    const int total = n.nAdded + n.nUpdated + n.nInvalid;
    CString text;
    if (n.nInvalid == 0) {
        text.Format(u"您共处理%d条记录,其中：%d条增加，%d条更新！", total, n.nAdded, n.nUpdated);
        ShowMessageBox(u"系统提示", text, 96, 0, view.pPage);
        return;
    }
    text.Format(u"您共处理%d条记录,其中：%d条增加，%d条更新,%d条无效！\r\n\r\n您需要导出不成功的数据吗？\r\n", total,
                n.nAdded, n.nUpdated, n.nInvalid);
    // Only an answer of 1 exports. With any other answer the rejected lines are gone once the
    // caller returns, since they live in its local array.
    if (ShowMessageBox(u"导入提示", text, 48, 4, view.pPage) == 1)
        CUtils::ExportRowsToExcel(texts.pszFailedTitle, texts.pszFailedHeader, rejected);
}

// The rows of the sheet; FALSE when a lookup failed and the import stopped.
BOOL ImportRowsOf(const platform::kits::WorkbookSheet& sheet, int nType, const partnerimport::ImportTexts& texts,
                  Counters& n, CStringArray& rejected)
{
    CMVGetJsonData client;
    partnerimport::PartnerNameBook book;
    // The names are read before the first row, so a failed lookup stops the import with nothing
    // sent.
    if (!ReadNameBook(client, book))
        return FALSE;
    const importsheet::Rows range = importsheet::UsedRows(sheet);
    for (long r = range.nFirst; r <= range.nLast; ++r) {
        PartnerRow row = partnerimport::ReadPartnerRow(sheet, r, range.nColumn);
        // The row is captured by reference, so the rejected line shows the fields as they stand at
        // that moment: the amount as read for an empty name, but already formatted for the later
        // refusals.
        const auto reject = [&](const CString& reason) {
            ++n.nInvalid;
            rejected.Add(partnerimport::RejectLine(row, reason));
        };
        if (row.strName.IsEmpty()) {
            reject(texts.pszEmptyName);
            continue;
        }
        // This must come before the range check, which counts the digits of the formatted text. A
        // cell that is not a number becomes "0", passes the check and is imported with that
        // amount.
        row.strAmount = partnerimport::FormatImportAmount(row.strAmount);
        if (!partnerimport::IsAmountInRange(row.strAmount)) {
            reject(texts.pszOutOfRange);
            continue;
        }
        // A name of the other type would update that partner in this list's
        // name (a supplier's payable into a receivable): refused.
        if (book.HeldByOtherType(nType, row.strName)) {
            reject(partnerimport::kNameOfOtherType);
            continue;
        }
        // Find gives 0 for an unknown name, and that sends the row past the update branch to
        // AddCompany.
        const int id = book.Find(nType, row.strName);
        const CString pinyin = PinyinOf(row.strName);
        if (id > 0) {
            // Customer updates send the amount with six decimals, so "12.50" goes out as
            // "12.500000". Supplier updates and all additions keep the two-decimal text.
            if (nType == 1)
                row.strAmount.Format(u"%lf", _wtof(row.strAmount));
            // The sheet has a single telephone column, so strTel fills two neighbouring arguments
            // here and in AddCompany.
            if (client.UpdateCompany(id, row.strName, pinyin, row.strLinkman, row.strTel, row.strTel, row.strFax,
                                     row.strQQ, row.strMail, row.strAddr, row.strPostcode, row.strAmount,
                                     row.strRemark))
                ++n.nUpdated;
            else
                reject(texts.pszUpdateFailed);
            continue;
        }
        Json::Value reply;
        if (client.AddCompany(nType, row.strName, pinyin, row.strLinkman, row.strTel, row.strTel, row.strFax, row.strQQ,
                              row.strMail, row.strAddr, row.strPostcode, row.strAmount, row.strRemark, reply)) {
            ++n.nAdded;
            book.Add(nType, JsonInt(JsonMember(reply, "id")), row.strName); // a later row of the name updates it
        } else {
            reject(FailureText(reply));
        }
    }
    return TRUE;
}

} // namespace

BOOL ImportPartnersFromFile(const PartnerListView& view, const CString& strPath)
{
    // A view without a kind is imported as customers; ImportPartners makes the same choice for its
    // chooser.
    const int nType = view.pKind != nullptr ? view.pKind->nType : 1;
    const partnerimport::ImportTexts& texts = partnerimport::TextsFor(nType);
    platform::kits::WorkbookSheet sheet;
    if (!CUtils::OpenExcelSheet(strPath, sheet))
        return FALSE; // refused whole, before any row
    ShowProgress(view, true);
    Counters n;
    CStringArray rejected;
    bool bReport = false;
    bool bFailed = false;
    {
        // The inner block ends the wait cursor's lifetime before any of the message boxes below
        // opens.
        excelsheet::WaitCursor wait;
        try {
            bReport = ImportRowsOf(sheet, nType, texts, n, rejected) != FALSE;
        } catch (const std::exception&) {
            // Rows sent before the exception are not taken back. The summary is skipped and a
            // single failure box is shown in its place.
            bFailed = true;
        }
    }
    // When the name lookup failed, both flags are false and no box opens here, since the failed
    // query has already been shown.
    if (bFailed)
        ShowMessageBox(u"系统提示", u"导入资料失败，请重试！", texts.nExceptionIcon, 0, view.pPage);
    else if (bReport)
        ShowSummary(view, texts, n, rejected);
    // The label goes away only after the box is closed, and it does so for each outcome, so a
    // stopped import does not leave it on the page.
    ShowProgress(view, false);
    return TRUE;
}

// TRUE tells the caller that a file was confirmed in the chooser, not that rows were written.
// FALSE means that the chooser was left without OK.
BOOL ImportPartners(const PartnerListView& view)
{
    CDataImprotDlg chooser(nullptr);
    chooser.m_importKind = view.pKind != nullptr && view.pKind->nType == 2 ? 2 : 1;
    if (chooser.DoModal() != IDOK)
        return FALSE;
    // An unreadable workbook wrote nothing; the list is read again all the same.
    ImportPartnersFromFile(view, chooser.m_filePath);
    return TRUE;
}

} // namespace partners
