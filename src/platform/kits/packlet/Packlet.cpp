// The zip kit over libzip.
#include <platform/kits/Packlet.h>

int PackletCompress(const char*, const char*) { return 0; }
int PackletCompress(const CString&, const CString&) { return 0; }
int PackletExtract(const char*, const char*) { return 0; }
int PackletExtract(const CString&, const CString&) { return 0; }
BOOL PackletListEntries(const CString&, std::vector<PackletEntry>&) { return FALSE; }
