#pragma once
// Small helpers for values that commands put into the store.
#include <optional>
#include <string>
#include <string_view>

namespace msbd {

// A LIKE pattern matching text anywhere, with %, _ and \ escaped; use with ESCAPE '\'.
std::string LikeContains(std::string_view text);
// Local time "YYYY-MM-DD HH:MM:SS" for create_at / revise_at.
std::string NowStamp();
// Local date "YYYY-MM-DD".
std::string Today();
// A business date as the store keeps it, "YYYY-MM-DD": a month or day of one digit is
// widened, a time after the day ("2026-12-05 10:30", checked: hours 0-23, minutes and
// seconds 0-59) is dropped; blank gives "". Nullopt when the text is no real calendar
// day of kFirstYear to kLastYear (2024-02-31 and 0000-01-01 are none).
inline constexpr int kFirstYear = 1900;
inline constexpr int kLastYear = 2100;
std::optional<std::string> NormalizeDay(std::string_view text);
// The day after a day of NormalizeDay's form ("2024-02-29" gives "2024-03-01"). A stored date
// (a day, or a day and a time) is on or before day exactly when it sorts below this, so
// that a period's inclusive end bounds a column as its index orders it.
std::string DayAfter(std::string_view day);
// A fresh random id for sync_g and guid columns (32 hex digits).
std::string NewGuid();
// SQL names compare without regard to ASCII letter case.
bool SameIdentifier(std::string_view a, std::string_view b);
// Trims ASCII blanks at both ends.
std::string Trim(std::string_view text);

}  // namespace msbd
