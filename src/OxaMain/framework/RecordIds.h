// The id a filter's name stands for, looked up before a report asks for its rows.
#pragma once

#include <platform/CString.h>

class CMVGetJsonData;

namespace records {

// The id of strName's record in strTable (nPickedId, the record a person picked, is asked first). nId keeps
// its value for an empty name or a name the service holds no record of. False when the service did not answer.
bool LookUpId(CMVGetJsonData& client, const CString& strTable, int nPickedId, const CString& strName, int& nId);

} // namespace records
