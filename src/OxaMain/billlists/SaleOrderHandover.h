// The sale order that is to become a sales bill: the sale-order screen writes
// it just before it asks the "销售单" page (message 2326, wParam 3) to take it;
// the receiver only copies it.
#pragma once

#include <json/value.h>

Json::Value& SaleOrderHandover();
