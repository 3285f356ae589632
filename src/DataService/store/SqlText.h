#pragma once
// Small helpers for values that commands put into the store.
#include <string>
#include <string_view>

namespace msbd {

// A LIKE pattern matching text anywhere, with %, _ and \ escaped; use with ESCAPE '\'.
std::string LikeContains(std::string_view text);
// Local time "YYYY-MM-DD HH:MM:SS" for create_at / revise_at.
std::string NowStamp();
// Local date "YYYY-MM-DD".
std::string Today();
// A fresh random id for sync_g and guid columns (32 hex digits).
std::string NewGuid();
// SQL names compare without regard to ASCII letter case.
bool SameIdentifier(std::string_view a, std::string_view b);
// Trims ASCII blanks at both ends.
std::string Trim(std::string_view text);

}  // namespace msbd
