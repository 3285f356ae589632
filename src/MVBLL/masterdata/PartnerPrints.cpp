// The print fill of the partner list: the partners once, the store header per copy.
#include "AccountPrintSteps.h"

#include <MVBLL/CustomerBLL.h>

void CCustomerBLL::InsertPrintData(CppSQLite3DB& db, CString keyword, int type, bool all, CString reportName,
                                   int recordCount, int& count)
{
    int counter = 0;
    mvbll::Statements st(db);
    const bool done = mvbll::accounts::PrintUnit(db, u"PartnerListPrint", nullptr, [&] {
        CString msg;
        CppSQLite3Query partners = QueryByKeyword(db, type, keyword, all, msg);
        if (partners.isNull())
            return;
        mvbll::PrintStaging stage(st, reportName);
        for (int record = 1; record <= recordCount; ++record) {
            // The header rows carry the copy's number, the partner rows none.
            mvbll::PrintStaging header(st, reportName, record);
            mvbll::StageStoreBlock(header, counter);
            ++counter;
            // Read through once: later copies add their header only.
            for (; !partners.eof(); partners.nextRow(), ++counter) {
                for (const char16_t* name : {u"CompanyName", u"CompanyCode", u"Contact", u"Tel", u"Fax"})
                    stage.Text(counter, name, partners.getStringField(name));
                stage.Text(counter, u"CurAmount", partners.getStringField(u"CurAmount"), mvbll::PrintType::Money);
                stage.RowNo(counter);
            }
        }
    });
    count = done && counter > 0 ? counter - 1 : 0;
}
