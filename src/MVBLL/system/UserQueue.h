// The upload-list record of a deleted operator, for the synchronisation that reads UpLoadList.
#pragma once

#include <platform/CString.h>

class CppSQLite3DB;

namespace mvbll {

// Queues the deletion of the User row with the id; the wrapper's exception passes.
void QueueDeletedUser(CppSQLite3DB& db, int id, const CString& now);

} // namespace mvbll
