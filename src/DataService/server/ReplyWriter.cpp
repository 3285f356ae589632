#include "server/ReplyWriter.h"

#include "store/ResultSet.h"

#include <json/reader.h>
#include <json/writer.h>

#include <exception>
#include <memory>

namespace msbd {

std::string WriteReply(const Json::Value& reply, const ReplyText* text)
{
    static const Json::StreamWriterBuilder builder = [] {
        Json::StreamWriterBuilder b;
        b["indentation"] = "";
        b["emitUTF8"] = true;
        b["precision"] = 15;
        b["precisionType"] = "significant";
        return b;
    }();
    std::string out = Json::writeString(builder, reply);
    if (text == nullptr || text->members.empty() || !reply.isObject() || out.empty() || out.back() != '}')
        return out;
    out.pop_back();
    std::size_t size = out.size() + 1;
    for (const auto& [name, json] : text->members)
        size += name.size() + json.size() + 4;
    out.reserve(size);
    bool first = reply.empty();
    for (const auto& [name, json] : text->members) {
        if (!first)
            out += ',';
        first = false;
        out += Json::writeString(builder, Json::Value(name));
        out += ':';
        out += json;
    }
    out += '}';
    return out;
}

bool ParseRequest(const std::string& body, Json::Value* out)
{
    static const Json::CharReaderBuilder builder = [] {
        Json::CharReaderBuilder b;
        b["collectComments"] = false;
        b["failIfExtra"] = true;
        b["rejectDupKeys"] = false;
        return b;
    }();
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    try {
        if (!reader->parse(body.data(), body.data() + body.size(), &value, &errors) || !value.isObject())
            return false;
    } catch (const std::exception&) {
        return false;  // the reader throws past its nesting limit
    }
    *out = std::move(value);
    return true;
}

}  // namespace msbd
