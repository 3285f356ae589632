// The "C" locale for number text: Qt sets the process locale from the
// environment, and a decimal comma must never reach the program's numbers.
#pragma once

#include <locale.h>

namespace platform {

locale_t CNumericLocale();

// Makes the calling thread use the "C" locale while it lives.
class CLocaleScope {
public:
    CLocaleScope() : m_previous(uselocale(CNumericLocale())) {}
    ~CLocaleScope() { uselocale(m_previous); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_previous;
};

} // namespace platform
