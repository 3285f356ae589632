// Steps shared by the product members (Products*.cpp).
#pragma once

#include <MVBLL/Statements.h>

#include <platform/CString.h>

class CppSQLite3DB;
class CppSQLite3Exception;

namespace mvbll::products {

// The rows of the pick lists' change log.
enum ListChange {
    kListAdded = 1,
    kListChanged = 2,
    kListDeleted = 3,
    kListLeftLibrary = 5,  // deleted from, or taken over out of, the library list
};

// "search code|name|type name", a pick list's entry.
CString ListEntry(const CString& searchCode, const CString& name, const CString& typeName);
// "code|name|unit|search code", an entry of the list of products in each unit.
CString UnitEntry(const CString& code, const CString& name, const CString& unit, const CString& searchCode);

void LogListChange(Statements& st, ListChange flag, const CString& entry, const CString& oldEntry = CString());

// "Err:<message>\r\nsql=<statement>" at level 1, the queries' and pictures' log line.
void LogErrSql(const CppSQLite3Exception& e, const CString& statement);

// The unit's id (BaseData, type 2, the row named exactly so), created when
// missing; 0 for an empty name.
int EnsureUnit(CppSQLite3DB& db, const CString& unit);
// The same without creating it; 0 when there is none.
int FindUnit(CppSQLite3DB& db, const CString& unit);
// The product type's id (AdvancedBaseData, type 1), created under the root when
// missing; 0 for an empty name. A unit or type that cannot be stored throws the
// wrapper's exception, so the writer's unit is rolled back.
int EnsureType(CppSQLite3DB& db, const CString& type);

// A number passed or stored as text; what is not a number reads as 0.
double NumberOf(const CString& text);
// The pinyin initials of a name.
CString SearchCodeOf(const CString& name);

// The product's opening row of the stock ledger ("期初"), through the ledger's own
// writer. That writer keeps its failures to itself, so a row that did not land
// throws the wrapper's exception here: the product's unit is rolled back.
void AddOpeningRow(CppSQLite3DB& db, int productId, const CString& name, const CString& code,
                   const CString& typeName, const CString& unit, const CString& stock, const CString& inPrice);

} // namespace mvbll::products
