#pragma once
// Reading the forms the program posts to the portal stand-ins: one field's raw
// value, its decoding, and the temporary password inside a lost-password mail.
#include <string>

namespace oxa::test {

// A form value as the portal reads it: "+" a blank, "%XX" a byte, the bytes UTF-8.
inline std::string FormDecoded(const std::string& value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '+')
            out += ' ';
        else if (value[i] == '%' && i + 2 < value.size()) {
            out += static_cast<char>(std::stoi(value.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else
            out += value[i];
    }
    return out;
}

// The raw (still encoded) value of one field of a form body.
inline std::string FormField(const std::string& body, const std::string& key)
{
    const std::string start = "&" + key + "=";
    std::size_t at = ("&" + body).find(start);
    if (at == std::string::npos)
        return "<none>";
    at += start.size() - 1;
    const std::size_t end = body.find('&', at);
    return body.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The temporary password inside a "sendEmail" form's text; empty when it holds none.
inline std::string MailedPassword(const std::string& body)
{
    const std::string text = FormDecoded(FormField(body, "text"));
    const std::string mark = "的密码是：\"";
    const std::size_t at = text.find(mark);
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + mark.size();
    return text.substr(start, text.find('"', start) - start);
}

} // namespace oxa::test
