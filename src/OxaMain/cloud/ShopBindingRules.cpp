// The cloud shops of the binding.
#include "cloud/ShopBindingRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"

namespace shopbind {

// A reply whose "rows" is not an array gives no shops, and a row that is not an array is skipped.
CloudShops ReadCloudShops(const Json::Value& reply)
{
    CloudShops shops;
    const Json::Value& rows = JsonMember(reply, "rows");
    if (!rows.isArray())
        return shops;
    static const char16_t* const kNames[] = {u"guid", u"name", u"mail", u"contact", u"industry", u"addr", u"tel"};
    for (const Json::Value& row : rows) {
        if (!row.isArray())
            continue;
        ShopRecord record;
        for (const char16_t* name : kNames) {
            // The column comes from the field's place in kShopFields, so a row of five values
            // fills guid to industry and leaves addr and tel empty.
            const int index = CMVGetJsonData::GetFieldIndex(kShopFields, name);
            record[name] = index >= 0 && index < static_cast<int>(row.size()) ? JsonText(row[index]) : CString();
        }
        const CString guid = record[u"guid"];
        const CString shopName = record[u"name"];
        if (shopName.IsEmpty())
            continue;
        // Both maps are written together under one guid, so a shop found in one is in the other
        // too.
        shops.names[guid] = shopName;
        shops.records[guid] = std::move(record);
    }
    return shops;
}

CString GuidForName(const CloudShops& shops, const CString& strName)
{
    if (strName.IsEmpty())
        return CString();
    // The map runs in ascending guid order, so the first match is the smallest guid.
    for (const auto& [guid, name] : shops.names) {
        if (name == strName)
            return guid;
    }
    return CString();
}

CString Field(const CloudShops& shops, const CString& strGuid, const char16_t* field)
{
    const auto record = shops.records.find(strGuid);
    if (record == shops.records.end())
        return CString();
    const auto value = record->second.find(field);
    return value == record->second.end() ? CString() : value->second;
}

} // namespace shopbind
