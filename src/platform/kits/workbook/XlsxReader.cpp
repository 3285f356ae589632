/*
 * Reads the active sheet of an .xlsx. The workbook part gives the relationship id of the sheet,
 * and the relationships turn that id into a part name. Shared strings and date styles are loaded
 * before the sheet, because its cells refer to both by index. Those two parts may be absent, but a
 * missing workbook, relationships or sheet part makes the file Damaged.
 */
#include "XlsxArchive.h"
#include "XlsxXml.h"

#include <charconv>
#include <cstdlib>
#include <unordered_map>

namespace platform::kits::workbook {

namespace {

// For use after a failed read only: everything but TooLarge, a missing part included, becomes
// Damaged.
ReadResult FromPart(XlsxArchive::Part part)
{
    return part == XlsxArchive::Part::TooLarge ? ReadResult::TooLarge : ReadResult::Damaged;
}

// A relationship target as a part name: relative to xl/ or absolute from the package root.
std::string PartName(const std::string& target)
{
    // front() needs a target that is not empty; ReadBook skips empty ones before calling.
    std::string path = target.front() == '/' ? target.substr(1) : "xl/" + target;
    // Fold "./" and "../" segments.
    std::vector<std::string> segments;
    std::size_t start = 0;
    // The last segment has no slash after it, so the search falls back to path.size() and start
    // then passes the end. "../custom/a.xml" becomes "xl/../custom/a.xml" and folds to
    // "custom/a.xml".
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, slash - start);
        if (segment == "..") {
            // A ".." above the package root is ignored.
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = slash + 1;
    }
    std::string name;
    for (const std::string& segment : segments)
        name += (name.empty() ? "" : "/") + segment;
    return name;
}

bool EndsWith(const char* text, const char* tail)
{
    const std::size_t a = std::strlen(text), b = std::strlen(tail);
    return a >= b && std::strcmp(text + a - b, tail) == 0;
}

int IntAttribute(const pugi::xml_node& node, const char* name, int fallback)
{
    const char* text = node.attribute(name).value();
    int value = fallback;
    const char* end = text + std::strlen(text);
    // An absent attribute reads as "" in pugixml, which from_chars refuses, so the fallback is
    // returned. Digits followed by other characters still count: "12x" gives 12.
    if (std::from_chars(text, end, value).ec != std::errc())
        return fallback;
    return value;
}

bool TrueAttribute(const pugi::xml_node& node, const char* name)
{
    const std::string_view value = node.attribute(name).value();
    return value == "1" || value == "true";
}

// The preset part names hold when no relationship names another one.
struct Book {
    std::string sheetPart;
    std::string sharedStringsPart = "xl/sharedStrings.xml";
    std::string stylesPart = "xl/styles.xml";
    bool date1904 = false;
};

// The active sheet's part and the other parts it needs, from the workbook and its relationships.
ReadResult ReadBook(const XlsxArchive& archive, Book& book)
{
    std::string bytes;
    if (const auto part = archive.Read("xl/workbook.xml", bytes); part != XlsxArchive::Part::Ok)
        return FromPart(part);
    pugi::xml_document workbook;
    if (!ParsePart(bytes, workbook) || !Is(workbook.document_element(), "workbook"))
        return ReadResult::Damaged;
    const pugi::xml_node root = workbook.document_element();
    book.date1904 = TrueAttribute(Child(root, "workbookPr"), "date1904");
    const int active = IntAttribute(Child(Child(root, "bookViews"), "workbookView"), "activeTab", 0);
    std::vector<std::string> ids;
    // Ids are kept in document order, since activeTab is a position in this list. A sheet without
    // an id still takes its place, as an empty string.
    for (pugi::xml_node sheet = Child(root, "sheets").first_child(); sheet; sheet = sheet.next_sibling())
        if (sheet.type() == pugi::node_element && Is(sheet, "sheet"))
            ids.emplace_back(PrefixedAttribute(sheet, "id").value());
    if (ids.empty())
        return ReadResult::Damaged;
    // An activeTab out of range picks the first sheet: 5 in a book of 3 sheets gives index 0.
    const std::string& id = ids[active >= 0 && static_cast<std::size_t>(active) < ids.size() ? active : 0];

    std::string relBytes;
    if (const auto part = archive.Read("xl/_rels/workbook.xml.rels", relBytes); part != XlsxArchive::Part::Ok)
        return FromPart(part);
    pugi::xml_document rels;
    if (!ParsePart(relBytes, rels))
        return ReadResult::Damaged;
    for (pugi::xml_node rel = rels.document_element().first_child(); rel; rel = rel.next_sibling()) {
        if (rel.type() != pugi::node_element || !Is(rel, "Relationship"))
            continue;
        const std::string target = rel.attribute("Target").value();
        // An external target lies outside the package and cannot be read as a part.
        if (target.empty() || std::strcmp(rel.attribute("TargetMode").value(), "External") == 0)
            continue;
        // Only the end of the type is compared, because the leading part of the address differs
        // between the transitional and strict forms of the format.
        const char* type = rel.attribute("Type").value();
        if (id == rel.attribute("Id").value())
            book.sheetPart = PartName(target);
        else if (EndsWith(type, "/sharedStrings"))
            book.sharedStringsPart = PartName(target);
        else if (EndsWith(type, "/styles"))
            book.stylesPart = PartName(target);
    }
    // The part name is still empty when no usable relationship carries the id of the sheet.
    return book.sheetPart.empty() ? ReadResult::Damaged : ReadResult::Ok;
}

// Reads an optional part: a missing one is an empty document.
ReadResult ReadOptional(const XlsxArchive& archive, const std::string& name, std::string& bytes,
                        pugi::xml_document& document)
{
    // The bytes belong to the caller, who may need them after parsing, as ReadSharedStrings does
    // for its size estimate.
    const auto part = archive.Read(name, bytes);
    if (part == XlsxArchive::Part::Missing)
        return ReadResult::Ok;
    if (part != XlsxArchive::Part::Ok)
        return FromPart(part);
    return ParsePart(bytes, document) ? ReadResult::Ok : ReadResult::Damaged;
}

ReadResult ReadSharedStrings(const XlsxArchive& archive, const std::string& name, std::vector<std::u16string>& strings)
{
    std::string bytes;
    pugi::xml_document document;
    if (const ReadResult result = ReadOptional(archive, name, bytes, document); result != ReadResult::Ok)
        return result;
    const pugi::xml_node sst = document.document_element();
    // uniqueCount is only the file's claim, so the size of the part limits it: 800 bytes reserve
    // at most 101 strings. A negative count turns into a huge one in the cast and is limited the
    // same way.
    if (sst)
        strings.reserve(
            std::min<std::size_t>(static_cast<std::size_t>(IntAttribute(sst, "uniqueCount", 0)), bytes.size() / 8 + 1));
    for (pugi::xml_node si = sst.first_child(); si; si = si.next_sibling()) {
        if (si.type() != pugi::node_element || !Is(si, "si"))
            continue;
        // An empty item gets its entry too, or the indexes of all later strings would shift.
        strings.emplace_back();
        AppendItemText(strings.back(), si);
    }
    return ReadResult::Ok;
}

// For each cell style (cellXfs index): whether its number format shows a date.
ReadResult ReadDateStyles(const XlsxArchive& archive, const std::string& name, std::vector<char>& dateStyles)
{
    std::string bytes;
    pugi::xml_document document;
    if (const ReadResult result = ReadOptional(archive, name, bytes, document); result != ReadResult::Ok)
        return result;
    const pugi::xml_node root = document.document_element();
    // Formats defined by the file, by id. They are gathered first because the cell styles below
    // look them up.
    std::unordered_map<int, bool> custom;
    for (pugi::xml_node format = Child(root, "numFmts").first_child(); format; format = format.next_sibling())
        if (format.type() == pugi::node_element && Is(format, "numFmt"))
            custom[IntAttribute(format, "numFmtId", -1)] = IsDateFormatCode(format.attribute("formatCode").value());
    for (pugi::xml_node xf = Child(root, "cellXfs").first_child(); xf; xf = xf.next_sibling()) {
        if (xf.type() != pugi::node_element || !Is(xf, "xf"))
            continue;
        const int id = IntAttribute(xf, "numFmtId", 0);
        const auto it = custom.find(id);
        // The file's own definition wins over the built-in meaning of an id. Id 14 without a
        // definition is a date; id 164 is one if its code is "yyyy-mm-dd" and not if it is "0.00".
        // Each xf adds one entry, which keeps positions equal to style indexes.
        dateStyles.push_back(it != custom.end() ? it->second : IsBuiltinDateFormat(id));
    }
    return ReadResult::Ok;
}

} // namespace

ReadResult ReadXlsx(std::string_view bytes, WorkbookSheet& sheet, const WorkbookLimits& limits)
{
    const XlsxArchive archive(bytes, limits.maxPartBytes);
    if (!archive.IsOpen())
        return ReadResult::Damaged;
    // A zip without these two parts is no usable workbook package, so it is turned away before any
    // part is read.
    if (!archive.Has("[Content_Types].xml") || !archive.Has("xl/workbook.xml"))
        return ReadResult::Damaged;
    Book book;
    if (const ReadResult result = ReadBook(archive, book); result != ReadResult::Ok)
        return result;
    std::vector<std::u16string> sharedStrings;
    if (const ReadResult result = ReadSharedStrings(archive, book.sharedStringsPart, sharedStrings);
        result != ReadResult::Ok)
        return result;
    std::vector<char> dateStyles;
    if (const ReadResult result = ReadDateStyles(archive, book.stylesPart, dateStyles); result != ReadResult::Ok)
        return result;
    std::string sheetBytes;
    if (const auto part = archive.Read(book.sheetPart, sheetBytes); part != XlsxArchive::Part::Ok)
        return FromPart(part);
    pugi::xml_document part;
    if (!ParsePart(sheetBytes, part))
        return ReadResult::Damaged;
    // One SheetFill serves the whole read, as the cell count lives in it.
    SheetFill fill(sheet, limits);
    return ReadSheetPart(part, sharedStrings, dateStyles, book.date1904, fill);
}

} // namespace platform::kits::workbook
