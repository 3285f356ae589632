// The app centre's two switches on Func, kept beside the memos.
#include <MVBLL/Bound.h>
#include <MVBLL/Guarded.h>
#include <MVBLL/SysBLL.h>

namespace {

// -1 without a change when no app has the code.
int SetAppFlag(CppSQLite3DB& db, const char16_t* update, const CString& code, int value)
{
    if (mvbll::BoundQuery(db, u"select FuncCode from Func where FuncCode = ?", code).eof())
        return -1;
    return mvbll::BoundDML(db, update, value, code);
}

} // namespace

int CSysBLL::UpdateAppApply(CppSQLite3DB& db, CString code, int value)
{
    return GuardedCall(u"UpdateAppApply", -1, [&] {
        return SetAppFlag(db, u"update Func set IsApply = ? where FuncCode = ?", code, value);
    });
}

int CSysBLL::UpdateAppUse(CppSQLite3DB& db, CString code, int value)
{
    return GuardedCall(u"UpdateAppUse", -1, [&] {
        return SetAppFlag(db, u"update Func set IsUse = ? where FuncCode = ?", code, value);
    });
}
