/*
 * Fills the print variables of a report's shop header: one function maps a shop record to three
 * text variables, the other fetches the record first and passes it on.
 */
#include "framework/ShopPrintHeader.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"

void PutShopPrintHeader(const Json::Value& shop, PrintVariableMap& vars)
{
    if (shop.isNull())
        return;
    CMVGetJsonData::SetPrintVariable(u"-1", u"StoreName", JsonText(JsonMember(shop, "name")), u"varchar", vars);
    CMVGetJsonData::SetPrintVariable(u"-1", u"StoreAddr", JsonText(JsonMember(shop, "addr")), u"varchar", vars);
    CMVGetJsonData::SetPrintVariable(u"-1", u"StoreLink", JsonText(JsonMember(shop, "contact")), u"varchar", vars);
}

bool ReadShopPrintHeader(PrintVariableMap& vars)
{
    Json::Value shop;
    if (!CMVGetJsonData().ReadShopInfo(shop))
        return false;
    // A successful read that yields a null record still answers true, with no variable put.
    PutShopPrintHeader(shop, vars);
    return true;
}
