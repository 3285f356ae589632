// The client of the local data service: one operation per command. Build one on
// the stack, call, let it go; it keeps no session of its own (the session id is
// read from the main window for every request), so any number may exist on any
// thread.
//
// Conventions of every command operation: TRUE exactly when the main window's
// gateway reports the exchange done (a failure has then been shown, unless the
// request carried "$flag" 1); a new record's id only on success; existence
// checks answer 1 yes, 0 no, -1 the request failed. An optional id goes out only
// when above 0, an optional text only when not empty; typed prices and amounts
// go out as reals read with wcstod.
#pragma once

#include "client/PrintVariableMap.h"

#include <Widgetry/VantorWTS.h>
#include <platform/CString.h>
#include <platform/Collections.h>

#include <json/value.h>

#include <string>

class CMVGetJsonData {
public:
    CMVGetJsonData();
    virtual ~CMVGetJsonData();

    // ---- common helpers ----
    // Text -> bytes of code page 936 for a JSON string (key or value).
    static std::string ToJsonString(const CString& text);
    static CString FromJsonString(std::string bytes);
    CString ReadFileCompressedBase64(CString strFile, unsigned int& nCompressedLength);
    static CString JoinFieldNames(Json::Value reply, CString strKey);
    static int GetFieldIndex(CString strList, CString strName);
    static void CleanInputText(CString& text);
    static CString Utf8TextMd5(CString text);

    // ---- sign-in and remembered login ----
    BOOL Login(CString strName, CString strPwd, int& nUserId, int& nIsAdmin, void* pUnused, CString& strSid,
               int nFlag);
    void LoadRememberedLogin(CStringArray& list, CString strFolder);
    BOOL SaveRememberedLogin(CString strName, CString strUnused, CString strKey, CString strValue,
                             CString strFolder);
    BOOL WriteSysSetting(CString strKey, CString strValue);

    // ---- options, key-value settings, SQL pass-through, records ----
    BOOL AccessKeyValue(int nMode, CString strKey, CString strValue, CString strRemark, CString& strRead);
    BOOL ReadKeyValue(CString strKey, Json::Value& reply);
    BOOL LoadSystemOptions();
    BOOL SelectSql(CString strSql, Json::Value& reply);
    BOOL ExecSql(CString strSql, Json::Value& reply);
    BOOL ExecSqls(CString strUnused, Json::Value& reply, int nCount, const CStringArray& sqls);
    BOOL ReadRecord(CString strTable, int nId, CString strName, CString strColumns, Json::Value& reply);
    static void SetPrintVariable(CString strRow, CString strField, CString strValue, CString strType,
                                 PrintVariableMap& map);

    // ---- operators and rights ----
    BOOL GetAdminUserName(CString& strName);
    BOOL QueryUsers(CStringArray& list);
    BOOL FindUser(CString strName, CString& strId, CString& strUsr, CString& strIsMgr, CString& strAuth,
                  CString& strIsStop);
    BOOL QueryUserList(CString strFields, Json::Value& reply);
    BOOL SelectUsers(CString strUnused, CString strFragment, Json::Value& reply);
    BOOL GetUserFields(int& nIsStop, CString strName);
    BOOL RenameUser(CString strId, CString strNewName);
    BOOL SetUserStopped(CString strName);
    BOOL SetUserPassword(CString strName, CString strPwd);
    BOOL AddUser(CString strName, Json::Value& reply);
    BOOL DeleteUser(CString strId);
    BOOL CheckUserName(int& nFound, CString strName);
    BOOL CheckUserMail(CString strName, CString strMail);
    // The service never hands a password out: strPwd becomes "" (none) or a mask.
    BOOL GetUserPassword(CString strName, CString& strPwd, CString& strMail);
    BOOL ReadUserAuth(CString& strAuth, CString& strIsMgr, CString strId);
    BOOL WriteUserAuth(CString strId, CString strAuth);

    // ---- shop, industry and device ----
    BOOL ReadShopInfo(Json::Value& reply);
    BOOL UpdateShopInfo(CString strIndustry, CString strMode, CString strName, CString strAddr,
                        CString strContact, CString strQQ, CString strMail);
    BOOL GetDevice(CString strDeviceCode, CString strToken, CString strGuid);
    BOOL WriteSoftType(int nType);
    BOOL ReadProdTypeFile(Json::Value& result);
    BOOL ParseJsonFile(CString strPath, Json::Value& result);

    // ---- customers, suppliers, accounts; categories, units; products; pictures ----
    // ---- deliveries; customer prices; address book and members; purchase and sales bills ----
    // ---- sale orders; receipts, payments, fund flow; income, expense, transfers, items ----
    // ---- reports and stock recalculation; data maintenance and session end; synchronisation, task progress ----
    // ---- operations the screens ask for beyond the families above ----
    // TRUE only when the service confirms the password is the operator's current one.
    BOOL CheckPassword(CString strName, CString strPwd);

protected:
    // The request frame: "cmd", "ver" and the session id of the main window.
    static Json::Value NewRequest(const char16_t* cmd, int ver = 1);
    // "cmd" and "ver" only (sys.login, sys.user.q, sys.ping).
    static Json::Value NewRequestWithoutSid(const char16_t* cmd, int ver = 1);
    static void PutText(Json::Value& request, const char* key, const CString& text);
    static void PutTextIfAny(Json::Value& request, const char* key, const CString& text);
    static void PutIdIfPositive(Json::Value& request, const char* key, int id);
    // A typed number ("12.5") as a JSON real, read with wcstod.
    static void PutTypedReal(Json::Value& request, const char* key, const CString& typed);
    // Through the main window's gateway; TRUE when the exchange is done.
    static BOOL Exec(const Json::Value& request, Json::Value& reply);

    CVantorWTS m_wts;
};
