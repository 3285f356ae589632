// The shop binding's reading of the cloud shops and its choice of the shop to
// bind, as plain functions checked without a window.
#pragma once

#include <platform/CString.h>

#include <json/value.h>

#include <map>

namespace shopbind {

// The fields asked of "sync.shop.q", in the order the reply's rows hold them.
inline constexpr const char16_t* kShopFields = u"guid,name,mail,contact,industry,addr,tel";

// Field name -> text.
using ShopRecord = std::map<CString, CString>;

struct CloudShops {
    std::map<CString, CString> names;      // guid -> name, ascending by guid
    std::map<CString, ShopRecord> records; // guid -> the seven fields
};

// The named shops of a "sync.shop.q" reply; a row with an empty name is left
// out, a later row with the same guid replaces the earlier one.
CloudShops ReadCloudShops(const Json::Value& reply);
// The smallest guid whose name is exactly strName; empty when none.
CString GuidForName(const CloudShops& shops, const CString& strName);
// A field of a record; empty when the record or the field is missing.
CString Field(const CloudShops& shops, const CString& strGuid, const char16_t* field);

} // namespace shopbind
