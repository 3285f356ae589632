/*
 * Opens a zip held in memory with libzip and reads single parts by name. If opening fails, m_zip
 * stays null: Has then answers false and Read answers Damaged. The caller's bytes are used in
 * place, so they must outlive the archive object.
 */
#include "XlsxArchive.h"

#include <zip.h>

namespace platform::kits::workbook {

XlsxArchive::XlsxArchive(std::string_view bytes, std::uint64_t maxPartBytes) : m_maxPartBytes(maxPartBytes)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which stays the caller's.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source) {
        m_zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        // An opened archive owns the source; after a failed open it must be freed here.
        if (!m_zip)
            zip_source_free(source);
    }
    zip_error_fini(&error);
}

XlsxArchive::~XlsxArchive()
{
    // Discarding closes the archive without writing anything.
    if (m_zip)
        zip_discard(m_zip);
}

bool XlsxArchive::Has(const std::string& name) const
{
    return m_zip && zip_name_locate(m_zip, name.c_str(), ZIP_FL_NOCASE) >= 0;
}

XlsxArchive::Part XlsxArchive::Read(const std::string& name, std::string& bytes) const
{
    bytes.clear();
    if (!m_zip)
        return Part::Damaged;
    const zip_int64_t index = zip_name_locate(m_zip, name.c_str(), ZIP_FL_NOCASE);
    if (index < 0)
        return Part::Missing;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return Part::Damaged;
    // Tested before the reserve below, which therefore never asks for more than the cap.
    if (stat.size > m_maxPartBytes)
        return Part::TooLarge;
    zip_file_t* file = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0);
    if (!file)
        return Part::Damaged;
    // The stated size may lie: count what comes out, and stop at the cap.
    bytes.reserve(static_cast<std::size_t>(stat.size));
    Part result = Part::Ok;
    char buffer[1 << 16];
    for (;;) {
        const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
        if (got < 0) {
            result = Part::Damaged;
            break;
        }
        if (got == 0)
            break;
        if (bytes.size() + static_cast<std::uint64_t>(got) > m_maxPartBytes) {
            result = Part::TooLarge;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    zip_fclose(file);
    // Fewer or more bytes than stated mean a broken part.
    if (result == Part::Ok && bytes.size() != stat.size)
        result = Part::Damaged;
    // The swap releases the memory, which clear() would keep.
    if (result != Part::Ok)
        std::string().swap(bytes);
    return result;
}

} // namespace platform::kits::workbook
