#include "server/ReplyWriter.h"

#include "store/ResultSet.h"

#include <json/reader.h>
#include <json/writer.h>

#include <exception>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace msbd {

namespace {

const Json::StreamWriterBuilder& Builder()
{
    static const Json::StreamWriterBuilder builder = [] {
        Json::StreamWriterBuilder b;
        b["indentation"] = "";
        b["emitUTF8"] = true;
        b["precision"] = 15;
        b["precisionType"] = "significant";
        return b;
    }();
    return builder;
}

}  // namespace

std::string WriteReply(const Json::Value& reply, const ReplyText* text)
{
    const Json::StreamWriterBuilder& builder = Builder();
    if (text == nullptr || text->members.empty() || !reply.isObject())
        return Json::writeString(builder, reply);
    // The members in the order the writer puts an object's (by name, byte by byte), the
    // ones written as text among them (a name given again counts as its last text): the
    // same bytes as the reply written as one tree.
    const std::vector<std::string> names = reply.getMemberNames();
    std::map<std::string_view, const std::string*> members;  // name, its text or null
    for (const std::string& name : names)
        members.emplace(name, nullptr);
    for (const auto& [name, json] : text->members)
        members[name] = &json;
    std::size_t size = 2;
    for (const auto& [name, json] : members)
        size += name.size() + (json ? json->size() : 16) + 4;
    std::string out;
    out.reserve(size);
    out += '{';
    bool first = true;
    for (const auto& [name, json] : members) {
        if (!first)
            out += ',';
        first = false;
        out += Json::writeString(builder, Json::Value(std::string(name)));
        out += ':';
        if (json)
            out += *json;
        else
            out += Json::writeString(builder, reply[std::string(name)]);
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
