// The blocks several printouts share. Each block is staged whole or not at all;
// a failure reaches the caller as the wrapper's exception.
#include <MVBLL/PrintData.h>

#include <MVBLL/PrintStaging.h>
#include <MVBLL/Savepoint.h>

int CPrintData::InsertStoreInfo(CppSQLite3DB& db, CString billType)
{
    mvbll::Statements st(db);
    mvbll::PrintStaging stage(st, billType);
    mvbll::CSavepoint unit(db, u"PrintStoreInfo");
    mvbll::StageStoreBlock(stage);
    unit.Commit();
    return 0;
}

int CPrintData::InsertCompanyInfo(CppSQLite3DB& db, int companyType, CString companyName, CString billType)
{
    mvbll::Statements st(db);
    mvbll::PrintStaging stage(st, billType);
    mvbll::CSavepoint unit(db, u"PrintCompanyInfo");
    mvbll::StagePartnerBlock(stage, companyType, companyName, u"ProviderRemark");
    unit.Commit();
    return 0;
}
