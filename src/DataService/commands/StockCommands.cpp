#include "commands/Families.h"

namespace msbd {

std::span<const CommandSpec> StockCommands()
{
    return {};
}

}  // namespace msbd
