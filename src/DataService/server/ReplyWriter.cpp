#include "server/ReplyWriter.h"

#include <json/reader.h>
#include <json/writer.h>

#include <exception>
#include <memory>

namespace msbd {

std::string WriteReply(const Json::Value& reply)
{
    static const Json::StreamWriterBuilder builder = [] {
        Json::StreamWriterBuilder b;
        b["indentation"] = "";
        b["emitUTF8"] = true;
        b["precision"] = 15;
        b["precisionType"] = "significant";
        return b;
    }();
    return Json::writeString(builder, reply);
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
