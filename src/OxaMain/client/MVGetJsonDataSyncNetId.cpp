// The bound network account: the one synchronisation read whose failure the
// main window shows (the other synchronisation commands leave that to the caller).
#include "client/MVGetJsonData.h"

BOOL CMVGetJsonData::ReadNetId(Json::Value& reply)
{
    Json::Value request = NewRequest(u"sync.netid.r");
    request["$flag"] = 0;
    return Exec(request, reply);
}
