/*
 * Writes a CString to a stream as UTF-8 between double quotes.
 */
#include "PrintText.h"

#include <platform/CodePage.h>

void PrintTo(const CString& text, std::ostream* out)
{
    *out << '"' << platform::WideToUtf8(text.str()) << '"';
}
