// The statements the rights screen hands to SetUserResc, read into the changes
// they ask for, so that only those run (bound) and nothing else a text might hold.
#pragma once

#include <platform/CString.h>

#include <optional>
#include <vector>

namespace mvbll {

struct RightChange {
    bool grant = true;  // false: revoke
    CString userKey;
    CString resCode;
};

// The accepted shapes, separated by ";" (names without regard to letter case,
// values as quoted texts or plain numbers):
//   INSERT INTO UserResource [(UserName, ResCode)] VALUES (<key>, <code>)
//   DELETE FROM UserResource WHERE UserName = <key> AND ResCode = <code>
// (the column pairs in either order). Nothing when any statement has another shape.
std::optional<std::vector<RightChange>> ReadRightChanges(const CString& text);

} // namespace mvbll
