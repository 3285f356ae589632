// Business partners of the older layout (Companies): customers (kind 1) and
// suppliers (kind 2), with their opening-arrears bills, running arrears
// (CurAmount, two decimals) and the copies of name and code kept in bills,
// ledger, journal and partner prices.
//
// Every member holds the database lock for its whole run. Writers of several
// statements are one unit each: a failure leaves the file as it was.
#pragma once

#include <platform/CString.h>

class CppSQLite3DB;
class CppSQLite3Query;

class CCustomerBLL {
public:
    CCustomerBLL() = default;
    virtual ~CCustomerBLL() = default;
    CCustomerBLL(const CCustomerBLL&) = default;
    CCustomerBLL& operator=(const CCustomerBLL&) = default;

    // ---- Writers ----
    // The partner's id, -1 on failure. A name a customer or supplier already has
    // updates and re-enables that partner (the lowest id) instead; -1 when that fails.
    int InsertCompany(CppSQLite3DB& db, CString name, CString fullName, CString code, CString contact, CString tel,
                      CString fax, CString email, CString qq, CString address, CString postCode, CString initAmount,
                      CString remark, int isBoth, int type, CString& msg);
    // A bill writer's partner: an existing one is only re-enabled.
    int InsertCompany(CppSQLite3DB& db, CString name, int type, CString& msg);
    // 1 done, 2 the name is another customer's or supplier's, -1 failure.
    int UpdateCompany(CppSQLite3DB& db, int id, CString name, CString fullName, CString code, CString contact,
                      CString tel, CString fax, CString email, CString qq, CString address, CString postCode,
                      CString initAmount, CString remark, int isBoth, CString& msg);
    // 1, -1 on failure.
    int SetEnableByID(CppSQLite3DB& db, int id, int disable, CString& msg);
    int AddCurrentAmount(CppSQLite3DB& db, int id, double amount, CString& msg);
    int DecCurrentAmount(CppSQLite3DB& db, int id, double amount, CString& msg);
    // 1 deleted; -1 refused (the partner has business) or failed.
    int DeleteCompany(CppSQLite3DB& db, int id, CString& msg);
    // The code after the last partner's of that kind; empty when none follows.
    CString GetNewCustomerCode(CppSQLite3DB& db, int type, CString& msg);

    // ---- Checks ----
    // Whether another customer or supplier than id has the name; false on failure.
    bool IsExisted(CppSQLite3DB& db, CString name, int id, CString& msg);
    // Whether any row (contacts included) has the name. Unguarded.
    bool IsExisted(CppSQLite3DB& db, CString name);
    // 1 and the customer's id in idText when a customer has the name; 0 otherwise.
    int IsExistedCustName(CppSQLite3DB& db, CString name, CString& idText);
    // The partner's ordinary bills, orders and journal entries; -1 on failure.
    int IsHasBills(CppSQLite3DB& db, int id, CString& msg);
    // Unguarded: an enabled, undeleted ordinary customer / supplier exists.
    bool HaveCustData(CppSQLite3DB& db);
    bool HaveSuppData(CppSQLite3DB& db);
    // Unguarded; 0 when none.
    int GetCompanyIDByName(CppSQLite3DB& db, CString name);

    // ---- Queries (an empty query and msg on failure) ----
    CppSQLite3Query QueryCompanyByID(CppSQLite3DB& db, int id, CString& msg);
    CppSQLite3Query QueryCompanyByName(CppSQLite3DB& db, CString name, CString& msg);
    // kind 0: every kind.
    CppSQLite3Query QueryCompanyList(CppSQLite3DB& db, CString keyword, int showAll, int type, CString& msg);
    CppSQLite3Query QueryCompanyByNameTel(CppSQLite3DB& db, int type, CString name, CString tel, bool showAll,
                                          CString& msg);
    CppSQLite3Query QueryByKeyword(CppSQLite3DB& db, int type, CString keyword, bool all, CString& msg);
    // kind 0: customers and suppliers; another kind than 0, 1, 2 finds nothing.
    CppSQLite3Query QueryCompForSelect(CppSQLite3DB& db, CString keyword, bool includePreset, int type,
                                       CString& msg);
    // kind 0 is taken as 1; another kind than 0, 1, 2 finds nothing.
    CppSQLite3Query QueryCompForBillSelect(CppSQLite3DB& db, CString keyword, bool includePreset, int type,
                                           CString& msg);

    // ---- Contacts and groups (contacts.cmake) ----
    // Groups are Project rows of type 4 to 6 with an empty AccountType; members
    // are Companies rows by their ContactGroup text. No message reference: a
    // database error is logged and answers -1 (or an empty query).
    // 0 added; 1 a group of that name exists; -1 failure.
    int AddContactsGroup(CppSQLite3DB& db, CString groupName);
    // 0 done (group records and members renamed together); 1 the new name is taken; -1 failure.
    int UpdateContactsGroup(CppSQLite3DB& db, CString oldName, CString newName);
    // The group records only; members stay. 0; -1 failure.
    int DeleteContactsGroup(CppSQLite3DB& db, CString groupName);
    // The group with its members: 0 deleted; -2 a member has business, nothing deleted; -1 failure.
    int DeletGroupandContacts(CppSQLite3DB& db, CString groupName);
    // 1 when an ordinary, enabled, undeleted row is in the group (any such row for an empty name);
    // 0 otherwise; -1 failure.
    int IsUseGroup(CppSQLite3DB& db, CString groupName);
    CppSQLite3Query GetContactsGroup(CppSQLite3DB& db, CString groupName);
    // allTypes: groups of types 4 to 6; otherwise type 6 only.
    CppSQLite3Query GetContactGroup(CppSQLite3DB& db, CString keyword, int allTypes);
    // 0 added; the id of the contact of that name in that group when there is one; -1 failure.
    int AddContacts(CppSQLite3DB& db, CString groupName, CString name, CString tel);
    // As AddContacts, but any row of that name (any kind, any group) counts as existing.
    int AddContactsNoSam(CppSQLite3DB& db, CString groupName, CString name, CString tel);
    // 0 changed; 1 the name is taken; -1 failure. A contact moved into 客户 / 供应商
    // becomes a customer / supplier.
    int UpdateContactByID(CppSQLite3DB& db, CString groupName, CString name, CString tel, int id);
    int UpdateIsSelectByID(CppSQLite3DB& db, int isSelect, int id);
    int ClearSelect(CppSQLite3DB& db);
    CppSQLite3Query GetContactsBySelect(CppSQLite3DB& db);
    // An empty group: every group. count receives the number of rows.
    CppSQLite3Query GetContactsByGroup(CppSQLite3DB& db, CString groupName, CString keyword, int& count);
    CppSQLite3Query QueryContactList(CppSQLite3DB& db, CString keyword, CString& msg);

    // ---- Partner print data (accountreports.cmake) ----
    // The partners of QueryByKeyword once, the store header once per record (RecordNo 1 to
    // recordCount); count: the last entry number. One unit: a failure stages nothing, is
    // logged and gives count 0.
    void InsertPrintData(CppSQLite3DB& db, CString keyword, int type, bool all, CString reportName, int recordCount,
                         int& count);
};
