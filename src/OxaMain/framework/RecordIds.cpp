/*
 * Resolves a record's name to its id with one request; callers must set nId beforehand, because an
 * empty or unknown name returns true without writing it.
 */
#include "framework/RecordIds.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"

namespace records {

bool LookUpId(CMVGetJsonData& client, const CString& strTable, int nPickedId, const CString& strName, int& nId)
{
    if (strName.IsEmpty())
        return true;
    Json::Value reply;
    if (!client.ReadRecord(strTable, nPickedId, strName, u"id", reply))
        return false;
    if (!reply.isNull())
        nId = JsonInt(JsonMember(reply, "id"));
    return true;
}

} // namespace records
