#include "commands/Families.h"

namespace msbd {

std::span<const CommandSpec> CheckupCommands()
{
    return {};
}

}  // namespace msbd
