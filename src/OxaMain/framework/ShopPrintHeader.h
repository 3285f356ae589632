// The shop's name, address and contact at the head of a printed report.
#pragma once

#include "client/PrintVariableMap.h"

#include <json/value.h>

// StoreName, StoreAddr and StoreLink of the shop's record ("name", "addr", "contact"); nothing for a null record.
void PutShopPrintHeader(const Json::Value& shop, PrintVariableMap& vars);
// Reads the shop's record ("shop.r") and puts its header; false when the request failed (the
// main window has said why), and nothing is put then.
bool ReadShopPrintHeader(PrintVariableMap& vars);
