// Small readers for the master-data operation tests: result sets by column
// name, records read around the client, and a session the transport cannot renew.
#pragma once
#include "ClientHarness.h"

#include <platform/CString.h>

#include <json/value.h>

#include <string>
#include <vector>

namespace oxa::test {

std::string Utf8(const CString& text);

// Cell of column `name` in row `row` of a result set ("flds"/"rows"); null when absent.
const Json::Value& ResultCell(const Json::Value& reply, int row, const char* name);
int ResultRowCount(const Json::Value& reply);
// The "id" column of every row, in order.
std::vector<int> ResultIds(const Json::Value& reply);

// "rec.r" posted straight to the service (UTF-8 reply).
Json::Value RawRecord(const ClientHarness& h, const char* table, int id, const char* fields);

// Gives the operator a password the remembered login does not know and ends the
// session: every later request meets an expired session that cannot be renewed.
void ExpireSessionBeyondRenewal(ClientHarness& h);

} // namespace oxa::test
