#pragma once
// The names of the right codes as the privilege tree of the settings screen shows them
// (runtime/SysCfg/Resourse.ini, which a test holds this table to), so that a refusal
// tells an administrator which box to tick.
#include <span>
#include <string>
#include <string_view>

namespace msbd {

struct RightName {
    std::string_view code;      // four digits
    std::string_view function;  // the tree's function ("销售单")
    std::string_view operation; // its operation ("删除"); empty for the function's own code
};

std::span<const RightName> RightNames();
const RightName* FindRightName(std::string_view code);

// "您没有销售单-删除的权限（0302）！"; a function's own code is named without an operation.
std::string NoRightMessage(std::string_view code);

} // namespace msbd
