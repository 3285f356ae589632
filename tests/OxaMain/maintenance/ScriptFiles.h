// Update script files as the program ships them, for the tests of the script
// runner: the SQL in GB18030, Base64, UTF-16LE, with or without a mark.
#pragma once

#include "client/LocalService.h"

#include <Widgetry/Base64.h>
#include <platform/CString.h>
#include <platform/CodePage.h>
#include <platform/Paths.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace oxa::test {

enum class Mark { None, LittleEndian, BigEndianBytes };

// Writes "<work path>\<folder>\<name>".
inline void WriteScript(const char16_t* folder, const std::string& name, const CString& sql,
                        Mark mark = Mark::LittleEndian)
{
    namespace fs = std::filesystem;
    const std::string bytes = platform::ToBytes(sql.str(), CP_GB18030);
    CBase64 encoder;
    encoder.Encode(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    const std::string base64 = reinterpret_cast<const char*>(encoder.EncodedMessage());
    const fs::path dir = fs::path(platform::NativePath(g_strWorkPath + u"\\" + folder));
    fs::create_directories(dir);
    std::ofstream out(dir / name, std::ios::binary);
    if (mark == Mark::LittleEndian)
        out << '\xFF' << '\xFE';
    else if (mark == Mark::BigEndianBytes)
        out << '\xFE' << '\xFF';
    for (char c : base64)
        out << c << '\0';
}

} // namespace oxa::test
