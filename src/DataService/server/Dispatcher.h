#pragma once
// One request in, one reply out: finds the command, checks the session, runs the
// command in one transaction and writes "rst"/"msg".
#include "commands/Command.h"

#include <json/value.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace msbd {

class ServiceState;

class Dispatcher {
public:
    explicit Dispatcher(ServiceState& service);

    std::string Handle(const std::string& body);
    // text, when given, takes the members the command writes as text (cleared on a refusal).
    Json::Value HandleValue(const Json::Value& request, ReplyText* text = nullptr);

    static constexpr int kExpired = -99;

private:
    bool Admit(const CommandSpec& spec, const std::string& sid, Session* session) const;
    Outcome Run(const CommandSpec& spec, const Request& req, const Session& session, Json::Value& reply,
                ReplyText* text);

    ServiceState& m_service;
    std::unordered_map<std::string_view, const CommandSpec*> m_commands;
};

}  // namespace msbd
