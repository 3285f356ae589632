/*
 * Copies the names out of the "Industry" array of the product type file, with "1" standing in for
 * an element without a name.
 */
#include "settings/IndustryList.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"

namespace settings {

CString IndustryName(const Json::Value& industry, const char16_t* whenNull)
{
    const Json::Value& name = JsonMember(industry, "name");
    return name.isNull() ? CString(whenNull) : JsonText(name);
}

BOOL ReadIndustryNames(CStringArray& names)
{
    names.RemoveAll();
    Json::Value file;
    if (!CMVGetJsonData().ReadProdTypeFile(file))
        return FALSE;
    const Json::Value& industries = JsonMember(file, "Industry");
    // A file that was read but has no such array still gives TRUE, with an empty list.
    if (industries.isArray()) {
        for (const Json::Value& industry : industries)
            names.Add(IndustryName(industry, u"1"));
    }
    return TRUE;
}

} // namespace settings
