// Workbooks for the reader's tests: made by python3 (openpyxl, xlwt, zipfile)
// in a temporary folder, and small XML packages zipped from their parts.
#pragma once

#include "PythonScript.h"

#include <platform/kits/WorkbookReader.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace workbooktest {

using Parts = std::vector<std::pair<std::string, std::string>>;

// Runs a python script with the arguments; false (and a test failure) when it fails.
inline bool RunPython(const char* script, const QStringList& arguments)
{
    // The script's output is dropped here; what counts is whether there is a result at all.
    return testpython::Run(QString::fromUtf8(script), arguments).has_value();
}

// An existing file is emptied first. The length is passed along, so zero bytes in the content are
// written too, and a write that took fewer bytes than given counts as a failure.
inline bool WriteBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

// A file that cannot be opened gives an empty string, the same as an empty file, so a caller that
// must tell them apart has to check for itself.
inline std::string ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A zip of the parts, in their order, deflated.
inline bool MakeZip(const QString& path, const Parts& parts)
{
    // The contents travel through files because a command-line argument can hold no zero byte and
    // is limited in length. The files are numbered, since a part name such as "xl/workbook.xml"
    // would need folders. The folder is deleted on return, after the script has run.
    QTemporaryDir staging;
    QStringList arguments{path};
    int n = 0;
    for (const auto& [name, content] : parts) {
        const QString file = staging.filePath(QString::number(n++));
        if (!WriteBytes(file, content))
            return false;
        // The script expects pairs after the zip's path: name in argv[2], file in argv[3], the
        // next name in argv[4]. That is why its loop goes in steps of two.
        arguments << QString::fromStdString(name) << file;
    }
    return RunPython(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    for i in range(2, len(sys.argv), 2):
        z.write(sys.argv[i + 1], sys.argv[i])
)",
                     arguments);
}

// A zip of the parts stored without compression, made here: damaged parts
// reach the XML readers intact (their checksums fit), quickly.
inline std::string StoredZip(const Parts& parts)
{
    // The CRC-32 that zip prescribes, bit by bit and without a table. 0u - (crc & 1) is all ones
    // when the lowest bit is set and zero otherwise, so the polynomial is mixed in just for a set
    // bit. The bytes are taken as unsigned, or those above 0x7F would disturb the upper bits.
    auto crc32 = [](const std::string& data) {
        std::uint32_t crc = 0xFFFFFFFF;
        for (const unsigned char byte : data) {
            crc ^= byte;
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
        }
        return ~crc;
    };
    // Zip stores its numbers with the low byte first: 0x1234 becomes 34 12. Higher bits are
    // dropped, so names and the number of parts must stay below 65536.
    auto put16 = [](std::string& out, std::size_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    auto put32 = [&](std::string& out, std::size_t v) {
        put16(out, v & 0xFFFF);
        put16(out, (v >> 16) & 0xFFFF);
    };
    // Two texts grow side by side: out takes each part's header and data, directory the matching
    // entries, which have to follow behind all the parts.
    std::string out, directory;
    for (const auto& [name, data] : parts) {
        // Taken before the header is written, because the directory entry must point at the
        // header's first byte; for the first part it is 0.
        const std::size_t offset = out.size();
        const std::uint32_t crc = crc32(data);
        put32(out, 0x04034b50);
        for (const std::size_t v : {20, 0, 0, 0, 0})
            put16(out, v);
        put32(out, crc);
        // Packed and unpacked size, equal because nothing is compressed.
        put32(out, data.size());
        put32(out, data.size());
        put16(out, name.size());
        put16(out, 0);
        out += name + data;
        put32(directory, 0x02014b50);
        // The same fields as in the part's own header with one more in front, the version that
        // made the entry. The method is 0, stored, in both places and has to agree.
        for (const std::size_t v : {20, 20, 0, 0, 0, 0})
            put16(directory, v);
        put32(directory, crc);
        put32(directory, data.size());
        put32(directory, data.size());
        for (const std::size_t v : {name.size(), std::size_t(0), std::size_t(0), std::size_t(0), std::size_t(0)})
            put16(directory, v);
        put32(directory, 0);
        put32(directory, offset);
        directory += name;
    }
    // Must be taken before the directory is appended, since the closing record states where it
    // begins.
    const std::size_t directoryAt = out.size();
    out += directory;
    put32(out, 0x06054b50);
    // Two disk numbers, then the number of entries on this disk and in total, which are the same
    // in a zip of one piece.
    for (const std::size_t v : {std::size_t(0), std::size_t(0), parts.size(), parts.size()})
        put16(out, v);
    put32(out, directory.size());
    put32(out, directoryAt);
    put16(out, 0);
    return out;
}

inline const char* kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/></Types>)";

// A one-sheet package around the sheet's <sheetData> content.
inline Parts SheetPackage(const std::string& sheetData, const std::string& sharedStrings = {},
                          const std::string& styles = {}, const std::string& workbookPr = {})
{
    // The texts are put in as they are, without escaping, so a caller can pass markup and also
    // broken markup. The id "rId1" ties the sheet in the workbook to its relationship, whose
    // target begins with a slash and so counts from the root of the package.
    Parts parts{
        {"[Content_Types].xml", kContentTypes},
        {"xl/workbook.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)" +
             workbookPr + R"(<sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/s.xml"/></Relationships>)"},
        {"xl/worksheets/s.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
             sheetData + "</sheetData></worksheet>"},
    };
    // An empty argument leaves the part out altogether, which is a different package from one with
    // an empty table.
    if (!sharedStrings.empty())
        parts.push_back(
            {"xl/sharedStrings.xml",
             R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
                 sharedStrings + "</sst>"});
    if (!styles.empty())
        parts.push_back(
            {"xl/styles.xml",
             R"(<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
                 styles + "</styleSheet>"});
    return parts;
}

inline std::u16string U16(const char* utf8)
{
    return QString::fromUtf8(utf8).toStdU16String();
}

// Just builds the path; the file need not exist yet.
inline CString PathOf(const QTemporaryDir& dir, const char* name)
{
    return CString(dir.filePath(QString::fromUtf8(name)).toStdU16String().c_str());
}

} // namespace workbooktest
