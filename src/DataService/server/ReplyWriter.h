#pragma once
// Replies go out as compact JSON with non-ASCII characters as raw UTF-8: the
// program reads replies byte-wise and would garble \u escapes of Chinese texts.
#include <json/value.h>

#include <string>

namespace msbd {

struct ReplyText;

// The reply object; members a command wrote as text (text, when given) follow its other members.
std::string WriteReply(const Json::Value& reply, const ReplyText* text = nullptr);
// Parses a request body; false with nothing parsed when it is not one JSON object.
bool ParseRequest(const std::string& body, Json::Value* out);

}  // namespace msbd
