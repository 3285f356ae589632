/*
 * Builds template rows and counts from either of two sources. A text file goes through
 * ReadFileBytes, DecodeImportText and ParseImportText; a sheet goes through ReadImportSheet, which
 * checks each row with CheckWorkbookRow. Both clean the fields the same way before judging them,
 * but the text path tests only the field count and the name, while the sheet path also cleans the
 * price and applies the range limits. Nothing is kept between calls, so the result structs carry
 * everything the caller gets.
 */
#include "billentry/BillImportRules.h"

#include "client/MVGetJsonData.h"
#include "framework/ImportSheetRows.h"
#include "framework/Utils.h"

#include <platform/CRuntime.h>
#include <platform/CodePage.h>
#include <platform/Collections.h>
#include <platform/Paths.h>
#include <platform/kits/WorkbookReader.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace billimport {

namespace {

constexpr double kPriceLimit = 9999999;
constexpr double kQuantityLimit = 999999;
// A text file larger than this is not a template a shop fills by hand.
constexpr std::streamoff kTextFileMax = 64ll << 20;

// Starts at byte 2 because the caller has already matched the byte-order mark there. A lone last
// byte is dropped by the loop condition. After FF FE, the bytes 41 00 give 0x0041, the letter A.
CString Utf16Text(const std::string& bytes, bool bBigEndian)
{
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        // The unsigned cast keeps a byte of 0x80 or more from being sign-extended, which would set
        // the upper bits of the combined unit.
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        text += static_cast<char16_t>(bBigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return CString(text.c_str(), static_cast<int>(text.size()));
}

bool IsValidUtf8(const std::string& bytes)
{
    // Empty input is tested first because the conversion returns 0 for a zero length, the same
    // value it returns for invalid bytes.
    return bytes.empty() || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                                static_cast<int>(bytes.size()), nullptr, 0) > 0;
}

CString FromWide(const std::u16string& text) { return CString(text.c_str(), static_cast<int>(text.size())); }

bool IsTitleLine(const ImportTemplateRow& row)
{
    // One matching title is enough, so a three-column file, which has no code field, is recognised
    // by its name title.
    return row.strCode == u"货品代码" || row.strName == u"品名规格(必填)";
}

void CleanFields(ImportTemplateRow& row)
{
    CMVGetJsonData::CleanInputText(row.strCode);
    CMVGetJsonData::CleanInputText(row.strName);
    CMVGetJsonData::CleanInputText(row.strQuantity);
    CMVGetJsonData::CleanInputText(row.strPrice);
}

} // namespace

CString DecodeImportText(const std::string& bytes)
{
    // The UTF-16 marks come first: 0xFF and 0xFE never occur in valid UTF-8, so such a file would
    // otherwise be decoded as GBK.
    if (bytes.size() >= 2) {
        const auto b0 = static_cast<unsigned char>(bytes[0]);
        const auto b1 = static_cast<unsigned char>(bytes[1]);
        if (b0 == 0xFF && b1 == 0xFE)
            return Utf16Text(bytes, false);
        if (b0 == 0xFE && b1 == 0xFF)
            return Utf16Text(bytes, true);
    }
    if (!IsValidUtf8(bytes))
        return FromWide(platform::ToWide(bytes, CP_GBK));
    std::u16string text = platform::Utf8ToWide(bytes);
    // The UTF-8 mark decodes to this one character, which would otherwise stay at the head of the
    // first line's text.
    if (!text.empty() && text.front() == u'\xFEFF')
        text.erase(0, 1);
    return FromWide(text);
}

bool ReadFileBytes(const CString& strPath, std::string& bytes)
{
    bytes.clear();
    std::ifstream in(platform::NativePath(strPath), std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // A failed tellg gives -1. The size is checked before anything is loaded, and a file of
    // exactly 64 MiB still passes.
    if (size < 0 || size > kTextFileMax)
        return false;
    in.seekg(0, std::ios::beg);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

TextImport ParseImportText(const CString& strText)
{
    TextImport result;
    CStringArray lines;
    CUtils::SplitString(strText, u'\n', lines);
    // A last line break ends the last line; it does not start an empty one.
    INT_PTR count = lines.GetSize();
    if (count > 0 && lines[count - 1].IsEmpty())
        --count;
    for (INT_PTR i = 0; i < count; ++i) {
        CString line = lines[i];
        // Splitting at the line feed leaves the carriage return of a CR LF ending, which would
        // stay on the price field.
        if (!line.IsEmpty() && line[line.GetLength() - 1] == u'\r')
            line = line.Left(line.GetLength() - 1);
        CStringArray fields;
        // The width conversion runs before the split, so any comma it yields separates fields too.
        const int nFields = CUtils::SplitString(CUtils::ToHalfWidth(line), u',', fields);
        if (nFields != 3 && nFields != 4) {
            ++result.counts.nFailed;
            continue;
        }
        ImportTemplateRow row;
        // Index of the name field: "A1,Cup,2,5" has its name at 1, "Cup,2,5" at 0, and quantity
        // and price follow it in both.
        const int first = nFields == 4 ? 1 : 0;
        if (nFields == 4)
            row.strCode = fields[0];
        row.strName = fields[first];
        row.strQuantity = fields[first + 1];
        row.strPrice = fields[first + 2];
        CleanFields(row);
        // Runs after the cleaning, so the titles are compared as cleaned text. A title line adds
        // to no counter, and therefore not to nProcessed either.
        if (IsTitleLine(row))
            continue;
        if (row.strName.IsEmpty()) {
            ++result.counts.nFailed;
            continue;
        }
        ++result.counts.nSucceeded;
        result.rows.push_back(row);
    }
    result.counts.nProcessed = result.counts.nSucceeded + result.counts.nFailed;
    return result;
}

TextImport ReadImportTextFile(const CString& strPath)
{
    std::string bytes;
    // An unreadable or oversized file gives the same result as an empty one: no rows and zero
    // counts.
    if (!ReadFileBytes(strPath, bytes))
        return TextImport();
    return ParseImportText(DecodeImportText(bytes));
}

// Works on its own copy, so the caller's text keeps its symbols. "￥1,234.50" becomes "1234.50"
// before the number test; "abc" fails it and becomes "0", which ReadImportSheet then treats as a
// request for the product's own price.
CString CleanImportPrice(CString strPrice, const CString& strCurrency)
{
    for (const char16_t* symbol : {u"￥", u"$", u"€", u"￡", u",", u"，"})
        strPrice.Replace(symbol, u"");
    if (!strCurrency.IsEmpty())
        strPrice.Replace(strCurrency, u"");
    return CUtils::IsNumber(strPrice) ? strPrice : CString(u"0");
}

CString CheckWorkbookRow(const ImportTemplateRow& row, const CString& strCleanPrice)
{
    if (row.strName.IsEmpty())
        return kEmptyName;
    // The fraction is cut off before the comparison, so 9999999.9 still passes and 10000000 fails.
    // The quantity is treated alike, and a quantity text that does not start with a number reads
    // as 0 and passes.
    const double price = std::trunc(_wtof(strCleanPrice));
    if (price > kPriceLimit || price < -kPriceLimit)
        return kPriceOutOfRange;
    const double quantity = std::trunc(_wtof(row.strQuantity));
    if (quantity > kQuantityLimit || quantity < -kQuantityLimit)
        return kQuantityOutOfRange;
    return CString();
}

WorkbookImport ReadImportSheet(const platform::kits::WorkbookSheet& sheet, const CString& strCurrency)
{
    WorkbookImport result;
    const importsheet::Rows rows = importsheet::UsedRows(sheet);
    const long col = rows.nColumn;
    for (long r = rows.nFirst; r <= rows.nLast; ++r) {
        ImportTemplateRow row;
        row.strCode = CUtils::GetExcelCellText(sheet, r, col, kCodeMax, TRUE);
        row.strName = CUtils::GetExcelCellText(sheet, r, col + 1, kNameMax, TRUE);
        row.strQuantity = CUtils::GetExcelCellText(sheet, r, col + 2, kQuantityMax, TRUE);
        row.strPrice = CUtils::GetExcelCellText(sheet, r, col + 3, kPriceMax, TRUE);
        CleanFields(row);
        ++result.counts.nProcessed;
        // The cleaned price is held apart from the row until the check is over, so that a failed
        // line still shows the price with its symbols.
        const CString price = CleanImportPrice(row.strPrice, strCurrency);
        const CString reason = CheckWorkbookRow(row, price);
        if (!reason.IsEmpty()) {
            CString line;
            line.Format(u"'%s|%s|%s|%s|%s", row.strCode.GetString(), row.strName.GetString(),
                        row.strQuantity.GetString(), row.strPrice.GetString(), reason.GetString());
            result.failed.push_back(line);
            ++result.counts.nFailed;
            continue;
        }
        row.strPrice = price;
        // Also true for a price that was not a number, since CleanImportPrice made it "0".
        row.bUseProductPrice = std::fabs(_wtof(price)) <= 0.0001;
        result.rows.push_back(row);
    }
    result.counts.nSucceeded = result.counts.nProcessed - result.counts.nFailed;
    return result;
}

} // namespace billimport
