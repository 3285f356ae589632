#include "commands/Families.h"

namespace msbd {

std::span<const CommandSpec> MaintenanceCommands()
{
    return {};
}

}  // namespace msbd
