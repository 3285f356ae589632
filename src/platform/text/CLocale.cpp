#include "CLocale.h"

namespace platform {

locale_t CNumericLocale()
{
    // Built once and kept for the life of the process.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c ? c : LC_GLOBAL_LOCALE;
}

} // namespace platform
