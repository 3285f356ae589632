#include "commands/Families.h"

namespace msbd {

std::span<const CommandSpec> SalesReportCommands()
{
    return {};
}

}  // namespace msbd
