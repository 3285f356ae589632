// The address book's commands on the main window's text road: each answer is
// done, refused with the service's message, or unreadable.
#pragma once

#include <platform/CString.h>

#include <json/value.h>

namespace addressbook {

enum class Answer { Done, Refused, Unreadable };

struct Outcome {
    Answer answer = Answer::Unreadable;
    CString msg;       // the service's "msg" of a refusal
    Json::Value reply; // the parsed answer, null when unreadable
};

Outcome Send(const char* cmd, const Json::Value& fields);
// The groups in the service's order; empty when "grp.q" failed.
Outcome QueryGroups();

} // namespace addressbook
