// The zip container of an .xlsx, opened over bytes in memory: parts are read
// whole into memory under the part cap, nothing is unpacked to disk.
#pragma once

#include "WorkbookParts.h"

#include <string>
#include <string_view>

struct zip;

namespace platform::kits::workbook {

class XlsxArchive {
  public:
    enum class Part { Ok, Missing, Damaged, TooLarge };

    XlsxArchive(std::string_view bytes, std::uint64_t maxPartBytes);
    ~XlsxArchive();
    XlsxArchive(const XlsxArchive&) = delete;
    XlsxArchive& operator=(const XlsxArchive&) = delete;

    bool IsOpen() const { return m_zip != nullptr; }
    bool Has(const std::string& name) const;
    // The part's bytes; names compare without case, as the package's do.
    Part Read(const std::string& name, std::string& bytes) const;

  private:
    struct zip* m_zip = nullptr;
    std::uint64_t m_maxPartBytes;
};

} // namespace platform::kits::workbook
