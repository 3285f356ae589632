// MD5 digests, written as 32 lower-case hexadecimal digits: of bytes in memory
// or of a file's whole content.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

class CMD5Checksum {
public:
    CMD5Checksum() = delete;

    // A null buffer counts as no bytes when length is 0; with a length it gives "".
    static CString GetMD5(const BYTE* buffer, UINT length);
    // "" when the file cannot be opened or read to its end.
    static CString GetMD5(const CString& filePath);
};
