/*
 * Turns packed text back into the original bytes in two stages, Base64 to a zlib stream and then
 * inflation in fixed chunks. UnpackText screens the text and decodes it in memory, then hands the
 * result to Inflate, which stops as soon as the output would pass the limit. Both report a failure
 * through the returned Unpacked value and a message in error.
 */
#include "commands/PackedText.h"

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <zlib.h>

#include <cctype>
#include <exception>

namespace msbd {
namespace {

// The decoder skips characters outside the alphabet; a packing has none.
bool IsBase64Text(std::string_view text)
{
    // Padding may only end the text, at most two characters of it: "QQ==" passes, while "QQ="
    // fails on its length and "Q=Q=" on the letter after the padding.
    std::size_t padding = 0;
    for (char c : text) {
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding > 0 || !(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/'))
            return false;
    }
    return padding <= 2 && text.size() % 4 == 0;
}

Unpacked Inflate(const std::string& packed, std::size_t limit, std::string* text, std::string* error)
{
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) {
        *error = "数据解压失败";
        return Unpacked::Malformed;
    }
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    zs.avail_in = static_cast<uInt>(packed.size());
    char chunk[64 * 1024];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        // A stream cut short stops with Z_BUF_ERROR once the input runs out.
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        const std::size_t produced = sizeof chunk - zs.avail_out;
        // Checked before the append, so text never exceeds limit. With a limit of 100000, a first
        // full chunk brings 65536 bytes, and a second would make 131072, so everything is dropped.
        if (text->size() + produced > limit) {
            inflateEnd(&zs);
            text->clear();
            text->shrink_to_fit();
            *error = "数据解压后过大";
            return Unpacked::TooLarge;
        }
        text->append(chunk, produced);
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        *error = "数据解压失败";
        return Unpacked::Malformed;
    }
    return Unpacked::Ok;
}

}  // namespace

Unpacked UnpackText(std::string_view packed, std::size_t limit, std::string* text, std::string* error)
{
    text->clear();
    if (packed.empty() || !IsBase64Text(packed)) {
        *error = "数据不是有效的Base64文本";
        return Unpacked::Malformed;
    }
    std::string compressed;
    try {
        CryptoPP::StringSource source(reinterpret_cast<const CryptoPP::byte*>(packed.data()), packed.size(), true,
                                      new CryptoPP::Base64Decoder(new CryptoPP::StringSink(compressed)));
    } catch (const std::exception&) {
        *error = "数据不是有效的Base64文本";
        return Unpacked::Malformed;
    }
    // zlib counts its input in a uInt; a larger size would be cut by the cast in Inflate.
    if (compressed.size() > static_cast<std::size_t>(static_cast<uInt>(-1))) {
        *error = "数据过大";
        return Unpacked::TooLarge;
    }
    return Inflate(compressed, limit, text, error);
}

}  // namespace msbd
