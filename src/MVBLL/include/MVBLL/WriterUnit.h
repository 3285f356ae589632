// A writer of several statements at the library's edge, written once:
//
//     return WriterUnit(db, u"SaleInsertBill", 1, [&] { return Save(...); },
//                       [&](const CppSQLite3Exception* e) { message = e ? e->errorMessage() : kNotSaved; });
//
// The body runs in a SAVEPOINT of its own (nested in the caller's transaction),
// kept when it answers at least `kept` and rolled back otherwise. No exception
// leaves: the unit is rolled back, onFailure hears of it (the wrapper's
// exception, or null for any other) and the answer is -1. The caller holds the lock.
#pragma once

#include <MVBLL/Savepoint.h>

#include <platform/CppSQLite3.h>

namespace mvbll {

template <typename Body, typename OnFailure>
int WriterUnit(CppSQLite3DB& db, const char16_t* name, int kept, Body&& body, OnFailure&& onFailure)
{
    try {
        CSavepoint unit(db, name);
        const int result = body();
        if (result >= kept)
            unit.Commit();
        return result;
    } catch (const CppSQLite3Exception& e) {
        onFailure(&e);
    } catch (...) {
        onFailure(static_cast<const CppSQLite3Exception*>(nullptr));
    }
    return -1;
}

} // namespace mvbll
