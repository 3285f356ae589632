// A print fill as one unit under the library's lock: the rows it stages (and the
// clearing it does) are kept only when the body answers 0 or more; a negative
// answer or any exception gives the staging table back as it was. onFailure hears
// of an exception (the wrapper's, or null for any other); the answer is then -1.
// Every print writer's fill goes through it, each with its own failure texts.
#pragma once

#include <MVBLL/LockMgr.h>
#include <MVBLL/SysBLL.h>
#include <MVBLL/WriterUnit.h>

#include <utility>

namespace mvbll {

template <typename Body, typename OnFailure>
int PrintFillUnit(CppSQLite3DB& db, const char16_t* unitName, Body&& body, OnFailure&& onFailure)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    return WriterUnit(db, unitName, 0, std::forward<Body>(body), std::forward<OnFailure>(onFailure));
}

} // namespace mvbll
