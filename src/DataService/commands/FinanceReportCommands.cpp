#include "commands/Families.h"

namespace msbd {

std::span<const CommandSpec> FinanceReportCommands()
{
    return {};
}

}  // namespace msbd
