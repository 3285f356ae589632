#include "commands/Families.h"

namespace msbd {

std::span<const CommandSpec> PaymentCommands()
{
    return {};
}

}  // namespace msbd
