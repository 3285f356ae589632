#include "commands/Families.h"

namespace msbd {

std::span<const CommandSpec> SyncCommands()
{
    return {};
}

}  // namespace msbd
