// (Placeholder until the print staging is written.)
#include <MVBLL/PrintData.h>
#include <MVBLL/PrintStaging.h>

namespace mvbll {

const char16_t* PrintTypeName(PrintType) { return u"varchar"; }
void PrintStaging::Text(int, const char16_t*, const CString&, PrintType) {}
void PrintStaging::Number(int, const char16_t*, double, PrintType) {}
void PrintStaging::RowNo(int) {}
bool StageStoreBlock(PrintStaging&, int) { return false; }
PartnerBlock StagePartnerBlock(PrintStaging&, int, const CString&, const char16_t*) { return {}; }

} // namespace mvbll

int CPrintData::InsertStoreInfo(CppSQLite3DB&, CString) { return 0; }
int CPrintData::InsertCompanyInfo(CppSQLite3DB&, int, CString, CString) { return 0; }
