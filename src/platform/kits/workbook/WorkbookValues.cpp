/*
 * Converts numbers, dates and UTF-8 to the text forms of cells, and date text back to serials.
 * SheetFill uses these conversions to store both the text and the number of a cell, and counts
 * cells against the cap. A false result from its methods means that the cap is passed and reading
 * must stop; skipped cells still give true.
 */
#include "WorkbookParts.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace platform::kits::workbook {

namespace {

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // Years run from March here, which puts the leap day last; January and February belong to the
    // year before.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The month term gives the days before each month, counted from 1 March: 0 for March, 31 for
    // April, 61 for May, 92 for June.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, unsigned& m, unsigned& d)
{
    z += 719468;
    // Division truncates toward zero, so negative days are shifted first to round down to the
    // right era.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 does not run into the next
    // year too early.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// The serial of 1970-01-01 in the 1900 system.
constexpr long long kUnixSerial = 25569;
// Serials up to 9999-12-31.
constexpr double kLastSerial = 2958466;

void AppendAscii(std::u16string& out, const char* text)
{
    for (; *text; ++text)
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*text)));
}

bool Digits(std::string_view text, std::size_t at, std::size_t count, unsigned& value)
{
    // Checked before any character is read, so callers may pass a position near the end of the
    // text.
    if (at + count > text.size())
        return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    return true;
}

// "HH:MM:SS" with an optional fraction, from at to the end.
bool TimeOfDay(std::string_view text, std::size_t at, double& fraction)
{
    unsigned h = 0, m = 0, s = 0;
    if (!Digits(text, at, 2, h) || text.size() < at + 5 || text[at + 2] != ':' || !Digits(text, at + 3, 2, m))
        return false;
    std::size_t end = at + 5;
    // Seconds may be left out: "12:30" is read as 12:30:00.
    if (end < text.size() && text[end] == ':') {
        if (!Digits(text, end + 1, 2, s))
            return false;
        end += 3;
    }
    double part = 0;
    if (end < text.size() && text[end] == '.') {
        double scale = 0.1;
        for (++end; end < text.size() && text[end] >= '0' && text[end] <= '9'; ++end, scale /= 10)
            part += (text[end] - '0') * scale;
    }
    // A closing Z is accepted without any shift of the time.
    if (end < text.size() && text[end] == 'Z')
        ++end;
    if (end != text.size() || h > 23 || m > 59 || s > 59)
        return false;
    // A share of the day: "06:00:00" is 21600 / 86400 = 0.25.
    fraction = (h * 3600.0 + m * 60.0 + s + part) / 86400.0;
    return true;
}

} // namespace

std::u16string GeneralNumberText(double value)
{
    if (!std::isfinite(value))
        return {};
    // Also catches negative zero, which would print as "-0".
    if (value == 0)
        return u"0";
    char buffer[40];
    // Fifteen digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text(buffer);
    std::string exponent;
    if (const auto e = text.find('e'); e != std::string::npos) {
        exponent = text.substr(e + 1);
        text.resize(e);
    }
    // Zeros may go only after a decimal point; those of "100" are part of the value.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    if (!exponent.empty()) {
        // "e+020" or "e-5" as Excel writes them: a sign and at least two digits.
        const char sign = exponent[0] == '-' ? '-' : '+';
        // Sign and leading zeros are dropped, then the rest is padded to two digits: "-05" becomes
        // "5" and then "05", while "+100" stays "100".
        std::size_t first = exponent.find_first_not_of("+-0");
        std::string digits = first == std::string::npos ? "0" : exponent.substr(first);
        if (digits.size() < 2)
            digits.insert(0, "0");
        text += 'E';
        text += sign;
        text += digits;
    }
    std::u16string out;
    AppendAscii(out, text.c_str());
    return out;
}

bool SerialDateText(double serial, std::u16string& text)
{
    if (!std::isfinite(serial) || serial < 0 || serial >= kLastSerial)
        return false;
    long long days = static_cast<long long>(std::floor(serial));
    long long seconds = std::llround((serial - static_cast<double>(days)) * 86400.0);
    // Rounding can reach a full day: 1.999999 gives 86399.91 seconds, rounded to 86400, which
    // becomes day 2 at midnight. Without the carry the hour would print as 24.
    if (seconds >= 86400) {
        ++days;
        seconds -= 86400;
    }
    char buffer[32];
    const int h = static_cast<int>(seconds / 3600), m = static_cast<int>(seconds / 60 % 60),
              s = static_cast<int>(seconds % 60);
    text.clear();
    if (days == 0) {
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", h, m, s);
        AppendAscii(text, buffer);
        return true;
    }
    int year = 1900;
    unsigned month = 2, day = 29; // the 1900 system's own 29 February
    // Serial 60 is a day the calendar lacks, so it keeps the preset values. Serials below it need
    // one day more: 1 becomes day -25567, which is 1900-01-01. Serial 61 becomes day -25508, which
    // is 1900-03-01.
    if (days < 60)
        CivilFromDays(days - kUnixSerial + 1, year, month, day);
    else if (days > 60)
        CivilFromDays(days - kUnixSerial, year, month, day);
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", year, month, day);
    AppendAscii(text, buffer);
    if (seconds) {
        std::snprintf(buffer, sizeof buffer, " %02d:%02d:%02d", h, m, s);
        AppendAscii(text, buffer);
    }
    return true;
}

bool DateTextSerial(std::string_view text, double& serial)
{
    double fraction = 0;
    // A colon in third place marks a time without a date; its serial stays below 1.
    if (text.size() >= 3 && text[2] == ':') {
        if (!TimeOfDay(text, 0, fraction))
            return false;
        serial = fraction;
        return true;
    }
    unsigned y = 0, m = 0, d = 0;
    // The length test stands before the reads of text[4] and text[7], which it keeps inside the
    // text.
    if (!Digits(text, 0, 4, y) || text.size() < 10 || text[4] != '-' || !Digits(text, 5, 2, m) || text[7] != '-' ||
        !Digits(text, 8, 2, d) || m < 1 || m > 12 || d < 1 || d > 31)
        return false;
    if (text.size() > 10 && ((text[10] != ' ' && text[10] != 'T') || !TimeOfDay(text, 11, fraction)))
        return false;
    long long days = DaysFromCivil(y, m, d) + kUnixSerial;
    // 1900-02-28 comes out as 60 and must be 59, while 1900-03-01 is 61 and stays. This mirrors
    // the shift in SerialDateText.
    if (days < 61)
        --days; // before the 1900 system's 29 February
    // 1900-01-01 is serial 1; earlier dates are refused.
    if (days < 1)
        return false;
    serial = static_cast<double>(days) + fraction;
    return true;
}

bool IsBuiltinDateFormat(int id)
{
    // 27–36 and 50–58 are the East Asian date formats.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

bool IsDateFormatCode(std::string_view code)
{
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        switch (c) {
        // Skips quoted text, whose letters are shown as they are; a quote that never closes makes
        // the code no date format.
        case '"': {
            const auto close = code.find('"', i + 1);
            if (close == std::string_view::npos)
                return false;
            i = close;
            break;
        }
        case '\\':
        case '_':
        case '*':
            // These three take the next character as their operand, so the d in "\d" or "_d" is
            // not a day.
            ++i;
            break;
        case '[': {
            const auto close = code.find(']', i + 1);
            if (close == std::string_view::npos)
                return false;
            const std::string_view inside = code.substr(i + 1, close - i - 1);
            // Other brackets are skipped whole: the d in "[Red]" must not count as a day.
            if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string_view::npos)
                return true; // elapsed time
            i = close;
            break;
        }
        default:
            switch (std::tolower(static_cast<unsigned char>(c))) {
            case 'y':
            case 'm':
            case 'd':
            case 'h':
            case 's':
                return true;
            default:
                break;
            }
        }
    }
    return false;
}

void AppendUtf8(std::u16string& out, std::string_view utf8)
{
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            out.push_back(c);
            ++p;
            continue;
        }
        // Number of continuation bytes. Stray continuation bytes and the leads C0 and C1, which
        // could only start overlong forms, get -1. F5 and above fall into the 2 branch and are
        // taken back by the next test.
        int extra = c >= 0xF0 && c < 0xF5 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : -1;
        if (c >= 0xF5)
            extra = -1;
        char32_t code = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : c & 0x1F;
        // The lead byte and its continuation bytes must all lie before end, or the loop would read
        // past the text.
        bool ok = extra > 0 && end - p > extra;
        for (int k = 1; ok && k <= extra; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                ok = false;
            else
                code = (code << 6) | (p[k] & 0x3F);
        }
        // Refuses overlong forms, surrogates and values above U+10FFFF, although their bytes are
        // well shaped.
        if (ok && ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
                   (extra == 3 && (code < 0x10000 || code > 0x10FFFF))))
            ok = false;
        if (!ok) {
            out.push_back(u'\uFFFD');
            // Moves on by one byte only, so a good character after a broken sequence survives: E2
            // 82 41 gives two U+FFFD and then "A".
            ++p;
            continue;
        }
        p += extra + 1;
        if (code >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 leaves F600, which gives D83D and DE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
    }
}

bool SheetFill::Put(int row, int col, WorkbookCell cell)
{
    // A position outside the sheet is dropped without ending the read.
    if (row < 1 || col < 1)
        return true;
    // Counts calls, not distinct positions, so a cell given twice counts twice. The cell that
    // passes the cap is not stored.
    if (++m_count > m_limits.maxCells)
        return false;
    m_sheet.Set(row, col, std::move(cell));
    return true;
}

bool SheetFill::Text(int row, int col, std::u16string text)
{
    if (text.empty())
        return true;
    return Put(row, col, WorkbookCell{WorkbookValueKind::Text, std::move(text), 0});
}

bool SheetFill::Number(int row, int col, double value)
{
    if (!std::isfinite(value))
        return Error(row, col);
    return Put(row, col, WorkbookCell{WorkbookValueKind::Number, GeneralNumberText(value), value});
}

bool SheetFill::Date(int row, int col, double serial)
{
    std::u16string text;
    if (!SerialDateText(serial, text))
        return Number(row, col, serial);
    return Put(row, col, WorkbookCell{WorkbookValueKind::Date, std::move(text), serial});
}

bool SheetFill::Boolean(int row, int col, bool value)
{
    // True is stored as -1, not 1, and WorkbookSheet::Number hands out that value.
    return Put(row, col, WorkbookCell{WorkbookValueKind::Boolean, value ? u"TRUE" : u"FALSE", value ? -1.0 : 0.0});
}

bool SheetFill::Error(int row, int col)
{
    return Put(row, col, WorkbookCell{WorkbookValueKind::Error, {}, 0});
}

} // namespace platform::kits::workbook
