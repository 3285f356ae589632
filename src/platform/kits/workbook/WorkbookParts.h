// Shared by the workbook readers: the value forms of the cells, the reasons
// given for a file that cannot be read, and the two format readers.
#pragma once

#include <platform/kits/WorkbookReader.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::kits::workbook {

inline constexpr char16_t kReasonMissing[] = u"文件不存在";
inline constexpr char16_t kReasonUnopenable[] = u"无法打开文件";
inline constexpr char16_t kReasonNotWorkbook[] = u"不是Excel文件";
inline constexpr char16_t kReasonDamaged[] = u"文件已损坏";
inline constexpr char16_t kReasonEncrypted[] = u"文件已加密";
inline constexpr char16_t kReasonTooLarge[] = u"文件太大";

// A number in Excel's general form: up to 15 significant digits, no trailing
// zeros, "1E+20" / "1.5E-10" beyond the plain range.
std::u16string GeneralNumberText(double value);

// A date serial (the 1900 system, its 29 February 1900 included) as
// "YYYY-MM-DD", " HH:MM:SS" added when not midnight, "HH:MM:SS" below 1.
// False for a serial no date can stand for.
bool SerialDateText(double serial, std::u16string& text);
// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS", "YYYY-MM-DDTHH:MM:SS[.fff]" or "HH:MM:SS" as a serial.
bool DateTextSerial(std::string_view text, double& serial);
// The serial shift of the 1904 date system.
inline constexpr double k1904Shift = 1462;

// True for a built-in number format id that shows a date or time.
bool IsBuiltinDateFormat(int id);
// True for a number format code that shows a date or time: y, m, d, h or s
// outside quoted text and brackets, or an elapsed-time bracket ([h], [mm], [ss]).
bool IsDateFormatCode(std::string_view code);

// UTF-8 as UTF-16, ill-formed sequences as U+FFFD.
void AppendUtf8(std::u16string& out, std::string_view utf8);

// Collects the cells of one sheet under the cell cap.
class SheetFill {
  public:
    SheetFill(WorkbookSheet& sheet, const WorkbookLimits& limits) : m_sheet(sheet), m_limits(limits) {}
    // False once the cap is passed.
    bool Put(int row, int col, WorkbookCell cell);
    bool Text(int row, int col, std::u16string text);
    bool Number(int row, int col, double value);
    bool Date(int row, int col, double serial); // a number when no date fits
    bool Boolean(int row, int col, bool value);
    bool Error(int row, int col);

  private:
    WorkbookSheet& m_sheet;
    const WorkbookLimits& m_limits;
    std::size_t m_count = 0;
};

enum class ReadResult { Ok, Damaged, TooLarge, NotWorkbook, Encrypted };

ReadResult ReadXlsx(std::string_view bytes, WorkbookSheet& sheet, const WorkbookLimits& limits);
ReadResult ReadXls(const std::string& nativePath, WorkbookSheet& sheet, const WorkbookLimits& limits);

} // namespace platform::kits::workbook
