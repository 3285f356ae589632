#include "commands/Families.h"

namespace msbd {

std::span<const CommandSpec> OrderCommands()
{
    return {};
}

}  // namespace msbd
