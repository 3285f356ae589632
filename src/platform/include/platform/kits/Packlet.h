// The zip kit: one file into an archive, an archive's files out into a folder,
// over libzip. Paths are narrow texts in the ANSI code page (936) or CStrings.
// Results are non-zero on success.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

#include <vector>

// Compresses the source file into a new archive at the zip path (an existing
// one is replaced only once the new one is whole); the entry is the source's
// file name without its folder.
int PackletCompress(const char* pszSourceFile, const char* pszZipPath);
int PackletCompress(const CString& strSourceFile, const CString& strZipPath);

// Extracts every regular entry of the archive into the destination folder (a
// trailing "\" or "/" is allowed). An entry that names a folder, goes up or
// starts at a root, a link, a damaged archive or a failed CRC extracts
// nothing: the files of the call that were written are removed again.
int PackletExtract(const char* pszZipPath, const char* pszDestFolder);
int PackletExtract(const CString& strZipPath, const CString& strDestFolder);

// One entry of an archive as its central directory gives it.
struct PackletEntry {
    CString strName;      // as stored, "/" between folders
    ULONGLONG nSize = 0;  // uncompressed
    bool bRegular = true; // a plain file (not a folder or a link)
};

// The entries of an archive whose directory passes the consistency check;
// FALSE for a file that is no such archive.
BOOL PackletListEntries(const CString& strZipPath, std::vector<PackletEntry>& entries);
