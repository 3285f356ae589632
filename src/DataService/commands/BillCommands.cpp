#include "commands/Families.h"

namespace msbd {

std::span<const CommandSpec> BillCommands()
{
    return {};
}

}  // namespace msbd
