// XML helpers of the .xlsx reader: parsing a part safely, names without their
// namespace prefix, and the texts of string items.
#pragma once

#include "WorkbookParts.h"

#include <pugixml.hpp>

#include <cstring>
#include <string>
#include <vector>

namespace platform::kits::workbook {

// Parses a part in place (the bytes must outlive the document). A part that
// declares a document type is refused: no part of a workbook has one, and
// entity declarations are how XML bombs and external entities come in.
bool ParsePart(std::string& bytes, pugi::xml_document& document);

// The name after any "x:" prefix.
inline const char* LocalName(const char* name)
{
    const char* colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}
inline bool Is(const pugi::xml_node& node, const char* local)
{
    return std::strcmp(LocalName(node.name()), local) == 0;
}
pugi::xml_node Child(const pugi::xml_node& node, const char* local);
// The attribute by its local name ("r:id" found as "id" with a prefix).
pugi::xml_attribute PrefixedAttribute(const pugi::xml_node& node, const char* local);

// The text of a string item (<t>, or the <t> of its <r> runs; phonetic runs
// left out), with the package's "_xHHHH_" escapes decoded.
void AppendItemText(std::u16string& out, const pugi::xml_node& item);

// The cells of the sheet part into fill; the date formats by style index.
ReadResult ReadSheetPart(const pugi::xml_document& part, const std::vector<std::u16string>& sharedStrings,
                         const std::vector<char>& dateStyles, bool date1904, SheetFill& fill);

} // namespace platform::kits::workbook
