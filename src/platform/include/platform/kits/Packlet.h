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

// Extracts every entry of the archive into the existing destination folder (a
// trailing "\" or "/" is allowed). Every entry must be a regular file with a
// plain name: an entry in a folder, one that goes up or starts at a root, a
// folder entry, a link, a damaged directory, a failed CRC or a short entry
// extracts nothing (the temporary files are removed, the folder stays as it was).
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
