#pragma once
// What a command of the service is: its code, who may send it, how it touches the
// store, and the function that carries it out. Each family lists its commands in a
// table (Families.h); the dispatcher runs them, after the rights of the writes
// (RightsMap.h).
#include "commands/Request.h"
#include "store/Database.h"

#include <json/value.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace msbd {

class ServiceState;
struct ReplyText;

enum class Access {
    Open,               // no session needed (ping, sign-in, the operator list, narrow password checks)
    Session,            // a valid session id
    SessionOrAdminSid,  // also the fixed administrative id (the shop record before sign-in)
    SessionOrPcSid,     // also the fixed pc id (task progress)
    SessionOrEnded,     // also a session that sys.logout has just ended (sys.quit follows it)
};

enum class Mode {
    Stateless,   // touches no store (ping, logout, quit)
    Read,        // runs beside other reads
    Write,       // one writer at a time, inside BEGIN IMMEDIATE
    ReadOrWrite, // as Read, unless the command's writes() finds that this request writes
    Exclusive,   // no other command runs; the command manages the store itself (restore)
};

// The operator's name, flags and rights are read from the store by every command
// that runs on it and by every command that needs a right, so a change by any path
// counts at once.
struct Session {
    std::string sid;
    std::int64_t userId = 0;
    std::string usr;
    bool isMgr = false;
    std::string auth;    // four-digit right codes joined by ","
    bool fixed = false;  // one of the fixed ids, not a signed-in operator

    // Administrators hold every right; others a code their list names exactly.
    bool HoldsRight(std::string_view code) const
    {
        if (isMgr)
            return true;
        if (code.empty())
            return false;
        std::string_view rest = auth;
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            if (rest.substr(0, comma) == code)
                return true;
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        return false;
    }
};

// Result of a command: rst 1, or -1 with a Chinese message fit to show the user.
struct Outcome {
    int rst = 1;
    std::string msg;

    static Outcome Ok() { return {}; }
    static Outcome Fail(std::string message) { return {-1, std::move(message)}; }
    bool ok() const { return rst == 1; }
};

struct CommandContext {
    const Request& req;
    Json::Value& reply;  // members besides "rst" and "msg"
    Database& db;        // inside the command's transaction (not for Mode::Exclusive)
    const Session& session;
    ServiceState& service;
    // Where a command may write members as text (store/ResultSet.h); null where the
    // caller takes the reply as a value only.
    ReplyText* text = nullptr;
};

using CommandFn = Outcome (*)(CommandContext&);

struct CommandSpec {
    std::string_view cmd;
    Access access;
    Mode mode;
    CommandFn run;
    // Mode::ReadOrWrite: whether the request writes, judged on a read connection outside
    // any transaction (errors it leaves there are cleared).
    bool (*writes)(const Request&, Database&) = nullptr;
};

}  // namespace msbd
