/*
 * Turns sale lines from comma-separated text or a worksheet into records of four cleaned texts,
 * and counts those without a name as failed. Text takes two steps: ReadTextFile checks and decodes
 * the file, then ParseText splits the result into lines and fields. ReadSheet works on a sheet
 * that is already open. Both routes share Clean and Count, but only ParseText drops title lines by
 * their wording and formats the price to a number of decimals.
 */
#include "orders/OrderImportRules.h"

#include "billentry/BillImportRules.h"
#include "billentry/BillLines.h"
#include "client/MVGetJsonData.h"
#include "framework/ImportSheetRows.h"
#include "framework/Utils.h"

#include <platform/CRuntime.h>
#include <platform/Collections.h>
#include <platform/Paths.h>
#include <platform/kits/WorkbookReader.h>

#include <filesystem>

namespace orderimport {

namespace {

// The text reader's own limit: no template a shop fills by hand comes near it.
constexpr std::uintmax_t kTextFileMax = 64ull << 20;

// Either heading is enough: a line of three fields has no code, so only its name can give it away.
bool IsTitle(const Record& record)
{
    return record.strCode == u"货品代码" || record.strName == u"品名规格(必填)";
}

void Clean(Record& record, const CString& strCurrency)
{
    CMVGetJsonData::CleanInputText(record.strCode);
    CMVGetJsonData::CleanInputText(record.strName);
    CMVGetJsonData::CleanInputText(record.strQuantity);
    CMVGetJsonData::CleanInputText(record.strPrice);
    record.strPrice = billimport::CleanImportPrice(record.strPrice, strCurrency);
}

// Only a missing name makes a record fail; an odd quantity or price still goes through.
void Count(Records& records, const Record& record)
{
    if (record.strName.IsEmpty())
        ++records.nFailed;
    else
        records.entered.push_back(record);
}

} // namespace

Records ParseText(const CString& strText, const CString& strCurrency, int nCountDecimals)
{
    Records records;
    CStringArray lines;
    CUtils::SplitString(strText, u'\n', lines);
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        // Splitting at the line feed leaves the carriage return of a Windows line end, which would
        // otherwise stick to the price.
        if (!line.IsEmpty() && line[line.GetLength() - 1] == u'\r')
            line = line.Left(line.GetLength() - 1);
        CStringArray fields;
        const int nFields = CUtils::SplitString(CUtils::ToHalfWidth(line), u',', fields);
        if (nFields != 3 && nFields != 4)
            continue;
        // With four fields the name is at index 1, with three at index 0; quantity and price
        // follow it.
        const int first = nFields - 3;
        Record record;
        if (nFields == 4)
            record.strCode = fields[0];
        record.strName = fields[first];
        record.strQuantity = fields[first + 1];
        record.strPrice = fields[first + 2];
        Clean(record, strCurrency);
        if (IsTitle(record))
            continue;
        record.strPrice = billlines::Fmt(_wtof(record.strPrice), nCountDecimals);
        Count(records, record);
    }
    return records;
}

Records ReadSheet(const platform::kits::WorkbookSheet& sheet, const CString& strCurrency)
{
    Records records;
    const importsheet::Rows rows = importsheet::UsedRows(sheet);
    const long col = rows.nColumn;
    // Both ends are included. A blank row within the range has no name and so counts as failed.
    for (long r = rows.nFirst; r <= rows.nLast; ++r) {
        Record record;
        record.strCode = CUtils::GetExcelCellText(sheet, r, col, kCodeMax, TRUE);
        record.strName = CUtils::GetExcelCellText(sheet, r, col + 1, kNameMax, TRUE);
        record.strQuantity = CUtils::GetExcelCellText(sheet, r, col + 2, kQuantityMax, TRUE);
        record.strPrice = CUtils::GetExcelCellText(sheet, r, col + 3, kPriceMax, TRUE);
        Clean(record, strCurrency);
        Count(records, record);
    }
    return records;
}

bool ReadTextFile(const CString& strPath, CString& strText, CString& strReason)
{
    strText.Empty();
    strReason.Empty();
    std::error_code error;
    const std::filesystem::path path(platform::NativePath(strPath));
    if (!std::filesystem::exists(path, error)) {
        strReason = u"文件不存在";
        return false;
    }
    // The size is asked only of a regular file; a folder passes this test and gets the "cannot
    // open" reason below. A file of exactly 64 MiB is still accepted.
    if (std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) > kTextFileMax) {
        strReason = u"文件太大";
        return false;
    }
    std::string bytes;
    if (!std::filesystem::is_regular_file(path, error) || !billimport::ReadFileBytes(strPath, bytes)) {
        strReason = u"无法打开文件";
        return false;
    }
    strText = billimport::DecodeImportText(bytes);
    return true;
}

CString SummaryText(const Records& records, double dSeconds)
{
    CString text;
    // The casts matter: Format takes its values unchecked, and %d expects an int where size()
    // gives a wider type.
    text.Format(u"您共处理%d条记录,其中：%d条成功，%d条失败！\r\n\r\n 执行时间：%f秒", records.Processed(),
                static_cast<int>(records.entered.size()), records.nFailed, dSeconds);
    return text;
}

} // namespace orderimport
