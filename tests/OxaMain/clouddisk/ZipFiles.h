#pragma once
// Archives for the cloud-disk tests, written with libzip as given: entries
// with any name (a path, a folder, two of them), so the restore's refusals
// can be tried on what the zip kit itself would never write.
#include <zip.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace oxa::test {

// An archive of the given entries (name, the bytes of a file).
inline void MakeZip(const std::filesystem::path& zipFile,
                    const std::vector<std::pair<std::string, std::string>>& entries)
{
    int error = 0;
    zip_t* archive = zip_open(zipFile.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : entries) {
        void* copy = std::malloc(bytes.size() + 1);
        std::memcpy(copy, bytes.data(), bytes.size());
        zip_source_t* source = zip_source_buffer(archive, copy, bytes.size(), 1);
        ASSERT_NE(source, nullptr);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    ASSERT_EQ(zip_close(archive), 0);
}

} // namespace oxa::test
