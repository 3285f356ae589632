// The check-up's requests on the main window's text road, each written by the JSON
// writer with the session of the signed-in operator. Any thread may send them.
#pragma once

#include <platform/CString.h>

#include <json/value.h>

namespace storetest {

// "x_storetest.q": the parsed reply; null when the request failed or its reply is no JSON.
Json::Value QueryProjects();
// "x_storetest.exam" for the item: its "ret" (non-zero: passed); 0 when the service
// refused or its reply is no JSON.
int ExamOnService(int nId);
// "kv.r" of the last result. False when the reply is no JSON; a refused request
// reads as an empty value.
bool ReadLastResult(CString& strValue);
// "kv.w" of the last result (Base64 text); the answer is not looked at.
void WriteLastResult(const CString& strValue);

} // namespace storetest
