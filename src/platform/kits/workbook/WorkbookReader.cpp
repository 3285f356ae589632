/*
 * Turns a path into a filled sheet or a reason for the user. The tests run from cheap to dear:
 * file status, size, then the whole content in memory, whose first bytes choose the format reader.
 * The zip reader works on those bytes, while the compound file reader opens the path again. What a
 * failed reader left behind is cleared, so a false result comes with an empty sheet.
 */
#include "WorkbookParts.h"

#include <platform/Paths.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform::kits {

using namespace workbook;

namespace {

bool StartsWith(const std::string& bytes, const char* signature, std::size_t length)
{
    return bytes.size() >= length && std::memcmp(bytes.data(), signature, length) == 0;
}

// An .xlsx saved with a password is a compound file holding an "EncryptedPackage" stream.
bool NamesEncryptedPackage(const std::string& bytes)
{
    // Compound files store stream names as UTF-16LE, so a zero byte follows each letter: "En" is
    // sought as 45 00 6E 00.
    static const std::string name = [] {
        std::string utf16;
        for (const char c : std::string_view("EncryptedPackage")) {
            utf16 += c;
            utf16 += '\0';
        }
        return utf16;
    }();
    return bytes.find(name) != std::string::npos;
}

const char16_t* ReasonOf(ReadResult result)
{
    switch (result) {
    case ReadResult::TooLarge:
        return kReasonTooLarge;
    case ReadResult::NotWorkbook:
        return kReasonNotWorkbook;
    case ReadResult::Encrypted:
        return kReasonEncrypted;
    default:
        return kReasonDamaged;
    }
}

} // namespace

bool ReadWorkbook(const CString& path, WorkbookSheet& sheet, CString& reason, const WorkbookLimits& limits)
{
    sheet.Clear();
    reason = CString();
    const std::string native = NativePath(path);
    std::error_code error;
    const auto status = std::filesystem::status(native, error);
    // Tested ahead of error, since a missing path may set that too and would then get the wrong
    // reason.
    if (status.type() == std::filesystem::file_type::not_found) {
        reason = kReasonMissing;
        return false;
    }
    if (error || !std::filesystem::is_regular_file(status)) {
        reason = kReasonUnopenable;
        return false;
    }
    const auto size = std::filesystem::file_size(native, error);
    if (error) {
        reason = kReasonUnopenable;
        return false;
    }
    if (size > limits.maxFileBytes) {
        reason = kReasonTooLarge;
        return false;
    }
    std::ifstream file(native, std::ios::binary);
    if (!file) {
        reason = kReasonUnopenable;
        return false;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A short read would otherwise leave zero bytes at the end that the file never held.
    bytes.resize(static_cast<std::size_t>(file.gcount()));

    ReadResult result = ReadResult::NotWorkbook;
    if (StartsWith(bytes, "PK", 2)) {
        result = ReadXlsx(bytes, sheet, limits);
    } else if (StartsWith(bytes, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) {
        result = ReadXls(native, sheet, limits);
        // Searched only after a failed read, as it scans the whole file; TooLarge keeps its own
        // reason.
        if (result != ReadResult::Ok && result != ReadResult::TooLarge && NamesEncryptedPackage(bytes))
            result = ReadResult::Encrypted;
    }
    if (result == ReadResult::Ok)
        return true;
    sheet.Clear();
    reason = ReasonOf(result);
    return false;
}

} // namespace platform::kits
