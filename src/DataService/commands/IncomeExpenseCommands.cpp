#include "commands/Families.h"

namespace msbd {

std::span<const CommandSpec> IncomeExpenseCommands()
{
    return {};
}

}  // namespace msbd
