// Base data of the older layout: the flat lists (units are BaseType 2), the
// category tree (AdvancedBaseData, BaseType 1 under entry 1), the income and
// expense items (Project) and the industry product types.
//
// Guarded operations put the wrapper's message, unchanged, in their trailing
// error text and log it; locked ones hold the database lock and let the
// wrapper's exception reach the caller; unguarded ones take no lock either.
#pragma once

#include <MVBLL/SysBLL.h>
#include <platform/CString.h>

class CppSQLite3DB;
class CppSQLite3Query;

class CBaseBLL {
public:
    CBaseBLL() = default;
    virtual ~CBaseBLL() = default;
    CBaseBLL(const CBaseBLL&) = default;
    CBaseBLL& operator=(const CBaseBLL&) = default;

    // ---- Flat base data (BaseData) ----
    // Entries of the type whose name or search code ends with the text.
    CppSQLite3Query GetBaseDataByType(CppSQLite3DB& db, CString text, int type, CString& err);
    // The units, then the second units, of the products with that name or search code.
    CppSQLite3Query GetBaseDataByProd(CppSQLite3DB& db, CString product, CString& err);
    bool IsExist(CppSQLite3DB& db, CString name, int type, CString& err);
    // 0 done (also for an empty name), 1 a name that exists (err says so) or a database error.
    int InsertBaseData(CppSQLite3DB& db, CString name, int type, CString& err);
    // 0 done, 2 the new name is another entry's, 1 a database error (nothing changed).
    int UpdateBaseData(CppSQLite3DB& db, int type, CString oldName, CString newName, CString& err);
    // 0 done, 1 a database error.
    int DeleteBaseDataByName(CppSQLite3DB& db, CString name, int type, CString& err);
    int DeleteBaseData(CppSQLite3DB& db, int id, CString& err);

    // ---- The category tree (AdvancedBaseData) ----
    bool IsTypeExist(CppSQLite3DB& db, CString name, int type, CString& err);
    // 0 done, 1 a name that exists (err says so) or a database error.
    int InsertADBaseData(CppSQLite3DB& db, CString name, int type, int parentId, CString& err);
    // Renames and moves an entry. 0 done, -2 the name is another entry's, -3 the new
    // parent is the entry itself or below it, -1 a database error (nothing changed).
    // On success err holds the display names of the entry's subtree.
    int UpdateADBaseData(CppSQLite3DB& db, int type, int id, int parentId, CString name, CString& err);
    // 0 done, -1 an entry with children (err says so) or a database error.
    int DeleteAdBaseData(CppSQLite3DB& db, CString name, int type, CString& err);
    // Locked.
    bool IsExistSubType(CppSQLite3DB& db, CString name);
    // Locked. The ids below the listed ids (integers joined with ","), depth first,
    // each level newest first; names receives ",<two blanks per Level><name>" for each.
    CString GetBaseChildIDsByID(CppSQLite3DB& db, CString ids, int type, CString& names);
    CppSQLite3Query GetADBaseChildDataByName(CppSQLite3DB& db, CString name, int type, CString& err);
    // Entries of the type whose name ends with the text, newest first.
    CppSQLite3Query GetAdBaseDataByType(CppSQLite3DB& db, CString text, int type, CString& err);
    // Locked; 0 when none. err is not used.
    int GetADBaseDataID(CppSQLite3DB& db, CString name, int type, CString& err);
    // Unguarded; the ids joined with ",". err is not used.
    CString GetTypeIDsByName(CppSQLite3DB& db, CString text, int type, CString& err);
    // Unguarded; the product category (type 1) of that name, 0 when none.
    int GetProdTypeIDByTypeName(CppSQLite3DB& db, CString name);

    // ---- Income and expense items (Project) ----
    // Items whose account type contains the text; disabled ones only when withDisabled.
    CppSQLite3Query GetProject(CppSQLite3DB& db, CString accountType, int withDisabled, CString& err);
    CppSQLite3Query GetProjectByKey(CppSQLite3DB& db, CString key, CString accountType, int kind, int withDisabled,
                                    CString& err);
    // Adds the item unless its name is taken (status 1, or 2 for a disabled item of
    // the name and account type); answers every item by id.
    CppSQLite3Query InsertProject(CppSQLite3DB& db, CString name, CString accountType, int& status, int profit,
                                  CString& err);
    // 0 done, 1 a name taken (err says so) or a database error (nothing changed).
    int UpdateProject(CppSQLite3DB& db, int id, CString name, CString accountType, int profit, CString& err);
    // 0 done, 1 a database error (nothing changed).
    int DeleteProject(CppSQLite3DB& db, int id, CString& err);
    int DisableProject(CppSQLite3DB& db, int id, bool disable, CString& err);
    // Every item of the name ends disabled or enabled.
    int DisableProject(CppSQLite3DB& db, CString name, bool disable, CString& err);
    // Whether journal rows name the item.
    bool IsUsed(CppSQLite3DB& db, int id, CString& err);
    // Whether another item than id has the name.
    bool IsExist(CppSQLite3DB& db, int id, CString name, CString& err);

    // ---- Default category and industry product types ----
    // The name of the default category (entry 2), "其他类别" when it is not marked so.
    CString GetDefaultTypeName(CppSQLite3DB& db);
    // Locked.
    CppSQLite3Query GetSystemProdType(CppSQLite3DB& db, int parentId);
    int GetSystemProdTypeID(CppSQLite3DB& db, CString typeName);
    CppSQLite3Query GetUserSelProdType(CppSQLite3DB& db, CString typeName);
    int DeleteUserSelProdType(CppSQLite3DB& db, CString typeName);
    bool IsExistUserSelType(CppSQLite3DB& db, CString typeName);

private:
    CSysBLL m_sysBLL;
};
