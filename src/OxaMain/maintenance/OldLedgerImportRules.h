// The old-ledger import page's checks of the chosen file, without a window.
#pragma once

#include <platform/CString.h>
#include <platform/CppSQLite3.h>

namespace oldledger {

// The name check: the last three characters, lower-cased, are ".db", "bak" or "qor".
bool HasLedgerEnding(const CString& strPath);

enum class LedgerKind {
    CurrentLayout, // already the current layout ("vers"): restored as it is
    Plain,         // a plain 青禾簿 ledger: converted
    OlderEdition,  // this product's older edition ("Warehouse"): refused
    Industry,      // an industry edition (rows in BatchProdStock or ClthSKUBillItems): refused
};

// Tells the layout by the ledger's tables. A file that is no database throws
// CppSQLite3Exception.
LedgerKind ClassifyLedger(CppSQLite3DB& db);

// The texts of the page's boxes.
inline constexpr const char16_t* kCaption = u"岚舟青禾门市版";
inline constexpr const char16_t* kNoPath = u"请选择要导入的账套！";
inline constexpr const char16_t* kWrongEnding = u"请选择正确的账套文件！";
inline constexpr const char16_t* kOlderEdition = u"该数据库版本是门市版版本，请重新选择！";
inline constexpr const char16_t* kIndustry =
    u"该数据库版本是青禾簿行业版，不能导入到青禾门市版中，请重新选择没有行业特性的青禾簿数据库！";
inline constexpr const char16_t* kDone = u"青禾簿数据导入成功，门市版将重新启动!";

// "Error:..." for a chosen file that cannot be read as a ledger, naming it.
CString UnreadableLedgerText(const CString& strPath, const CString& strError);

} // namespace oldledger
