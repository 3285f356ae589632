/*
 * Parses XML parts and finds their elements and attributes by local name, whatever prefix the part
 * uses. It also collects the text of string items as UTF-16, where each t element goes through an
 * escape decoder that copies the plain stretches and replaces the escapes between them.
 */
#include "XlsxXml.h"

namespace platform::kits::workbook {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void AppendEscaped(std::u16string& out, const char* text)
{
    const std::size_t length = std::strlen(text);
    if (!std::memchr(text, '_', length)) {
        AppendUtf8(out, std::string_view(text, length));
        return;
    }
    std::size_t start = 0;
    // An escape is seven bytes long, an underscore, an x, four hex digits and an underscore, so
    // the bound keeps text[i + 6] inside the text.
    for (std::size_t i = 0; i + 7 <= length; ++i) {
        if (text[i] != '_' || text[i + 1] != 'x' || text[i + 6] != '_')
            continue;
        int code = 0;
        bool hex = true;
        // "_x000D_" gives 0, 0, 0 and then 13, a carriage return. A bad digit spoils code, but it
        // also ends the loop and the text stays as written.
        for (std::size_t k = i + 2; k < i + 6 && hex; ++k) {
            const int digit = HexDigit(text[k]);
            hex = digit >= 0;
            code = code * 16 + digit;
        }
        if (!hex)
            continue;
        AppendUtf8(out, std::string_view(text + start, i - start));
        // Stored as one UTF-16 unit, so two escapes in a row can form a surrogate pair.
        out.push_back(static_cast<char16_t>(code));
        // In "a_x0041_b" the escape starts at 1, i moves to its closing underscore at 7 and the
        // next plain stretch starts at 8. That underscore is used up and cannot open another
        // escape.
        i += 6;
        start = i + 1;
    }
    AppendUtf8(out, std::string_view(text + start, length - start));
}

} // namespace

bool ParsePart(std::string& bytes, pugi::xml_document& document)
{
    // The prolog ends where the first element begins.
    for (std::size_t at = bytes.find('<'); at != std::string::npos; at = bytes.find('<', at + 1)) {
        if (at + 1 >= bytes.size())
            break;
        const char next = bytes[at + 1];
        if (next == '!') {
            if (bytes.compare(at, 9, "<!DOCTYPE") == 0)
                return false;
            continue;
        }
        if (next != '?')
            break;
    }
    // The whitespace flag keeps blank text that is an element's only child; with the default flags
    // alone a string item of a single space would come out empty.
    const pugi::xml_parse_result result = document.load_buffer_inplace(
        bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_auto);
    return result && document.document_element();
}

pugi::xml_node Child(const pugi::xml_node& node, const char* local)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && Is(child, local))
            return child;
    return {};
}

pugi::xml_attribute PrefixedAttribute(const pugi::xml_node& node, const char* local)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const char* name = a.name();
        const char* bare = LocalName(name);
        if (bare != name && std::strcmp(bare, local) == 0)
            return a;
    }
    return {};
}

void AppendItemText(std::u16string& out, const pugi::xml_node& item)
{
    // Only direct children count, which is what keeps the t inside a phonetic run out of the text.
    for (pugi::xml_node child = item.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        if (Is(child, "t")) {
            AppendEscaped(out, child.child_value());
        } else if (Is(child, "r")) {
            if (const pugi::xml_node t = Child(child, "t"))
                AppendEscaped(out, t.child_value());
        }
    }
}

} // namespace platform::kits::workbook
