// The shop's name, address and contact at the head of a printed report.
#pragma once

#include "client/PrintVariableMap.h"

#include <json/value.h>

// StoreName, StoreAddr and StoreLink of the shop's record ("name", "addr", "contact"); nothing for a null record.
void PutShopPrintHeader(const Json::Value& shop, PrintVariableMap& vars);
