// System helpers of the business-logic library: the database lock, pass-through
// SQL, dates, text helpers, money words and pinyin initials.
#pragma once

#include <MVBLL/LockMgr.h>
#include <platform/CString.h>

#include <string>

class CTime;
class COleDateTime;
class CStringArray;
class CppSQLite3DB;
class CppSQLite3Query;

class CSysBLL {
public:
    CSysBLL() = default;
    virtual ~CSysBLL() = default;
    CSysBLL(const CSysBLL&) = default;
    CSysBLL& operator=(const CSysBLL&) = default;

    // The one database lock of the process.
    static CCSWrapper m_lock;

    // Pass-through SQL
    int ExecDML(CppSQLite3DB& db, CString sql, CString& error);
    int ExecSQL(CppSQLite3DB& db, CString sql);
    CppSQLite3Query ExecSQLForQuery(CppSQLite3DB& db, CString sql);

    // Dates and times
    CString CTime2CString(CTime time);
    CString COleDateTime2CString(COleDateTime time);
    CTime CString2CTime(CString text);
    COleDateTime CString2COleDateTime(CString text);
    CTime CString2LongCTime(CString text);
    CString LongCTime2CString(CTime time);
    CString GetTimeNowLong();
    CString GetTimeNowShort();
    int GetMonthDays(CTime time);
    CString GetSysStartDate();

    // Text helpers and money words
    static void GetSafeString(CString& text);
    int splitString(CString text, char separator, CStringArray& parts);
    void GetCurrentDirectoryW(CString& folder);
    CString Double2RMB(double amount);

    // Pinyin initials
    int GetFirstPY(CString& text, CString& code);
    int GetFirstPY(std::u16string text, std::u16string& code);
    int GetFirstPY(std::string text, std::string& code);
    CString GetFirstLetter(CString text);

    // ---- Memos and partner tips (memos.cmake) ----
    // Memos of ActiveNotes (the record: <MVBLL/AcctiveNoteInfo.h>). Guarded form.
    CppSQLite3Query GetActiveNoteByID(CppSQLite3DB& db, int id);
    // Rows written; an id without a row inserts. -1 on a database error, its text in error.
    int SaveActiveNote(CppSQLite3DB& db, class CAcctiveNoteInfo note, CString& error);
    int DeleteActiveNote(CppSQLite3DB& db, int id);
    // Toggles IsCancel; -1 when there is no such memo.
    int UpdateIsCancelActiveNote(CppSQLite3DB& db, int id);
    int UpdateActiveNote(CppSQLite3DB& db, int id, CString date, CString note, int type, CString userName);
    // The user's memos of the date's day (month); count receives their number.
    CppSQLite3Query GetActiveNotesByDate(CppSQLite3DB& db, CString date, CString userName, long& count);
    CppSQLite3Query GetCurMonthActiveNotes(CppSQLite3DB& db, CString date, CString userName, long& count);
    // The memos due at the time, each "id~content~time"; answers their number.
    int GetActiveNotes(CppSQLite3DB& db, CString userName, CTime time, CStringArray& due);
    // The user's unanswered memos up to the end of the time's day, advance not counted.
    CppSQLite3Query GetActiveNotes(CppSQLite3DB& db, CString userName, CTime time);
    // Answering a reminder; a repeating memo gets its next occurrence. 0 when there is no such memo.
    int IgnoreActiveNoteByID(CppSQLite3DB& db, int id);
    int ReadActiveNoteByID(CppSQLite3DB& db, int id);
    int IgnoreAllActiveNote(CppSQLite3DB& db, CTime time, CString userName);
    int ReadAllActiveNote(CppSQLite3DB& db, CTime time, CString userName);
    // Memo types; the flag changes nothing.
    CppSQLite3Query GetNoteInfo(CppSQLite3DB& db, int flag = 0);
    int UpdateNote(CppSQLite3DB& db, CString typeName, int flag);
    // App centre switches on Func: rows changed, -1 when no app has the code.
    int UpdateAppApply(CppSQLite3DB& db, CString code, int value);
    int UpdateAppUse(CppSQLite3DB& db, CString code, int value);

    // Partner tips before a delete: 1 may go (message asks to confirm), 0 must stay,
    // 2 has business (customers and suppliers: may be disabled instead). Locked form.
    int GetTipsMsgByCompanies(CppSQLite3DB& db, int type, int id, CString& message);
    int GetTipsByCust(CppSQLite3DB& db, int id, CString& message);
    int GetTipsBySuply(CppSQLite3DB& db, int id, CString& message);
    int GetTipsByOther(CppSQLite3DB& db, int id, CString& message);



    // ---- Settings, store information, print setup, industries, function switches, online users (settings.cmake) ----

    // Name-value settings of SysSetting; unguarded, bound.
    CString GetSysSetting(CppSQLite3DB& db, CString name);
    // The default when there is no row or its value is null.
    int GetSysSettingForint(CppSQLite3DB& db, CString name, int defaultValue);
    // A null value reads empty; only a missing row gives the default.
    CString GetSysSettingForCString(CppSQLite3DB& db, CString name, CString defaultValue);
    // Inserts the setting or rewrites every row of the name; the rows written.
    int UpdateSysSetting(CppSQLite3DB& db, CString name, CString value);
    // "BillType", or the more used kind of sales bill (1 on a tie), then stored.
    int GetSysSetting_SaleBillType(CppSQLite3DB& db);

    // Store information of SystemInfo
    CppSQLite3Query GetStoreInfo(CppSQLite3DB& db);
    // store: "Industry|SafeEmail|Contact|StoreAddress"; types: the chosen types joined by "-", appended.
    int GetStoreInfo(CppSQLite3DB& db, CString& store, CString& operMode, CString& types);
    void GetContactMail(CppSQLite3DB& db, CString& mail, CString& contact);
    // The stored identifier, or a new one (with "-" and the suffix, cut to 10) stored first.
    void GetUserGUID(CppSQLite3DB& db, CString& guid, CString suffix);
    void SetUserGUID(CppSQLite3DB& db, CString& guid);
    int IsUseDiscountRate(CppSQLite3DB& db);
    // Removes the industry's product library (queued for upload) in one unit.
    int DeleteIndustryType(CppSQLite3DB& db);
    // family 0: the projects below type 200, otherwise those above it.
    CppSQLite3Query GetStoreTestProject(CppSQLite3DB& db, CString projectName, int family);
    int DBIsNewCreate(CppSQLite3DB& db);

    // Function catalogue of Func
    int FuncIsUse(CppSQLite3DB& db, CString funcCode);
    CppSQLite3Query GetFuncListBySite(CppSQLite3DB& db);
    CppSQLite3Query GetFuncList(CppSQLite3DB& db, CString funcType, CString keyword, bool all);
    CppSQLite3Query GetFuncByName(CppSQLite3DB& db, CString name);
    CppSQLite3Query GetFuncByCode(CppSQLite3DB& db, CString code);
    // values: the 37 catalogue texts in their fixed order.
    int UpdateFunc(CppSQLite3DB& db, CStringArray& values);
    int UpdateFuncByName(CppSQLite3DB& db, CStringArray& values);
    // Integer function states kept as settings; a missing state is made with 0.
    int GetFunState(CppSQLite3DB& db, CString name);
    int SetFunState(CppSQLite3DB& db, CString name, int value);

    // Online accounts, app version, SMS signature and templates, cloud-disk account
    int SaveOnlineUser(CppSQLite3DB& db, CString userName, CString password, CString mail, CString userNumber,
                       CString locUserId, CString locUserName, CString& error);
    int SaveOnlineUser2(CppSQLite3DB& db, CString userName, CString password, CString mail, CString userNumber,
                        CString& error);
    CppSQLite3Query GetOnlineUser(CppSQLite3DB& db);
    CppSQLite3Query GetOnlineLocUser(CppSQLite3DB& db, CString locUserId);
    int isRegister(CppSQLite3DB& db);
    int isRegisterBondLocal(CppSQLite3DB& db, CString locUserId);
    CString GetAppVersion(CppSQLite3DB& db);
    int SaveNewAppVersion(CppSQLite3DB& db, CString version);
    void SaveSMSSign(CppSQLite3DB& db, CString sign);
    CString GetSMSSign(CppSQLite3DB& db);
    CString GetSuxiaAccount(CppSQLite3DB& db);
    void SaveSuxiaAccount(CppSQLite3DB& db, CString account);
    CppSQLite3Query GetSMSTempletInfo(CppSQLite3DB& db, int unused);

    // Print setup, print keywords and staged print values
    CppSQLite3Query GetPrintSetup(CppSQLite3DB& db, CString noteTypeName);
    int UpdatePrintSetup(CppSQLite3DB& db, CString printSetup, int entrysPerNote, CString noteTypeName, int left,
                         int top, CString otherPrintSet);
    // True when the type's (last) row holds a print setup.
    bool ISPrintSetupNull(CppSQLite3DB& db, CString noteTypeName);
    CppSQLite3Query AddKeyWords(CppSQLite3DB& db, CString noteTypeName, int& count, CString& error);
    // entryNo below 0: every line; testData non-zero reads SysPrintTestData.
    CppSQLite3Query GetQueryData(CppSQLite3DB& db, CString noteTypeName, CString citationName, long unused,
                                 long entryNo, int testData, CString& error);

    // System information and industries
    CString GetSystemInfo(CppSQLite3DB& db, CString column);
    // column: a column of SystemInfo; anything else answers -1.
    int SaveSystemInfo(CppSQLite3DB& db, CString column, CString value);
    CppSQLite3Query GetSysIndustry(CppSQLite3DB& db);
    bool IsSelectIndustry(CppSQLite3DB& db);
    int SaveIndustryInfo(CppSQLite3DB& db, CString industry, CString unused, CString operMode, CString companyName,
                         CString downloadFlag, CString storeAddress, CString contact);
    void GetIndustryInfo(CppSQLite3DB& db, CStringArray& typeNames);
    // Empty while [OnlineServices] IndustryLibraryAddress is not set.
    CString GetIndustryURL(CppSQLite3DB& db, CString typeName);
    CString GetSearchCodeByName(CppSQLite3DB& db, CString typeName);
    int SaveSysProdInfo(CppSQLite3DB& db, CString industry, CString typeName);
    int UpDateSysProdTypeFlag(CppSQLite3DB& db, CString typeName, CString date);
    int UpdateSysProdNetPriceDate(CppSQLite3DB& db, CString industry, CString typeName, CString date);
    CppSQLite3Query GetSysProdTypeInfo(CppSQLite3DB& db);
    // Entries "Industry;TypeName;SearchCode;LastUpdateDate"; answers their number.
    int GetUserSelProdTypeInfo(CppSQLite3DB& db, CStringArray& entries);
    int UpdateSysDownLaodFlag(CppSQLite3DB& db, CString flag);



    // ---- Operators, privileges, resources, login and account safety, preferences, search history (users.cmake) ----
    // Operators of the older layout (table User). Unguarded; failures answer -1 or
    // the empty text without a log line, except where marked.
    int AddUser(CppSQLite3DB& db, CString userName, CString password, CString sex, CString tel, CString email);
    int UpdateUserByID(CppSQLite3DB& db, CString userName, int id);
    int DisableUserByID(CppSQLite3DB& db, int id, int flag);
    int DeleteUserByID(CppSQLite3DB& db, int id);
    CString GetUserNameByID(CppSQLite3DB& db, int id);
    int GetUserIDByName(CppSQLite3DB& db, CString userName);  // not caught
    int UpdateAdminUserTel(CppSQLite3DB& db, CString tel);    // locked, silent

    // Rights row by row (UserResource, keyed by the operator's id as text) and the tree (Resource).
    int HasPrivilege(CppSQLite3DB& db, CString userKey, CString resName, CString parentResName);
    int SetUserAllResc(CppSQLite3DB& db, CString userKey);
    int DelUserAllResc(CppSQLite3DB& db, CString userKey);
    // Only grants and revokes of single rights, as the rights screen writes them.
    int SetUserResc(CppSQLite3DB& db, CString statement);
    CppSQLite3Query GetUserPriv(CppSQLite3DB& db, CString userKey);                 // not caught
    CppSQLite3Query GetUserResc(CppSQLite3DB& db, CString userKey);                 // not caught
    CppSQLite3Query GetUserRescByPID(CppSQLite3DB& db, CString userKey, int parentId);  // not caught
    CString GetResCode(CppSQLite3DB& db, CString resName, int id);
    CString GetResCodeByID(CppSQLite3DB& db, int id);
    int GetRescTreeNum(CppSQLite3DB& db);

    // Sign-in, names and passwords, enabling and deleting by name.
    CppSQLite3Query GetLocalUsers(CppSQLite3DB& db, int all);
    void GetLocalUsers(CppSQLite3DB& db, CStringArray& entries);
    bool ValidateLogin(CppSQLite3DB& db, CString userName, CString password, int& userId, bool& isAdmin,
                       int rememberPassword);
    bool ValidateLogin2(CppSQLite3DB& db, CString userName, CString password);
    bool ChangeUsername(CppSQLite3DB& db, CString oldName, CString newName);
    bool ChangePassword(CppSQLite3DB& db, CString userName, CString password);
    bool IsPwdEmpty(CppSQLite3DB& db, CString userName);                  // not caught
    bool EnableUserItem(CppSQLite3DB& db, CString userName, bool enable);  // not caught
    bool IsEnableUserItem(CppSQLite3DB& db, CString userName);             // not caught
    bool DeleteUserItem(CppSQLite3DB& db, CString userName);               // not caught

    // Account safety: the shop's QQ number and mail address (SystemInfo) and the recall list. Guarded.
    CString GetSafeQQ(CppSQLite3DB& db);
    void UpdateSafeQQ(CppSQLite3DB& db, CString qq);
    CString GetSafeEmail(CppSQLite3DB& db);
    void UpdateSafeEmail(CppSQLite3DB& db, CString email);
    BOOL ValidateSafeEmail(CppSQLite3DB& db, CString text);
    CString GetUserPsw(CppSQLite3DB& db);

    // An operator's mood line and head picture (not caught), the search history (message box).
    CString GetUserEmotion(CppSQLite3DB& db, CString userName);
    void SaveUserEmotion(CppSQLite3DB& db, CString userName, CString emotion);
    CString GetHeadPic(CppSQLite3DB& db, CString userName);
    void SaveHeadPic(CppSQLite3DB& db, CString userName, CString picturePath);
    CppSQLite3Query GetTop10SearchHistory(CppSQLite3DB& db, CString text, int& count);
    int SaveSearchHistory(CppSQLite3DB& db, CString keyword);

    // The marked tree, the rights document and the right checks.
    CppSQLite3Query GetUserRescNew(CppSQLite3DB& db, CString userKey);  // not caught
    CString GetXmlFromDataBase(CppSQLite3DB& db, CString userKey);
    int InsertXmlToDataBase(CppSQLite3DB& db, CString document, CString userKey);
    // Id 0: the operator signed in ("CurLoginUserID"); operator 1 holds every right.
    int CheckUserResource(CppSQLite3DB& db, CString resCode, int userId);
    int UserIsUsed(CppSQLite3DB& db, CString userName);
    int IsHaveViewRes(CppSQLite3DB& db, int resId);



    // ---- Operation log, numbering, data clearing, resend flags and the change journal (numbering.cmake) ----
    // The change journal: one row per changed record of a followed table ("A", "U" or "D"),
    // merged with the record's earlier row; nothing when "IsUseDataSync" is off. Locked form.
    int AddOperateData(CppSQLite3DB& db, CString table, CString keyColumn, CString keyValue, CString change);

    // Operation log (OperateInfo): uses per function and month (YYYY/MM) or day (YYYY/MM/DD).
    // AddOperateInfo answers -1 after a database error; the rest leave the exception to the caller.
    int AddOperateInfo(CppSQLite3DB& db, CString funNo, bool unused);
    int AddOperateInfoByTime(CppSQLite3DB& db, CString funNo, CString period, bool skip);
    void GetOperateInfoDateList(CppSQLite3DB& db, CStringArray& periods);
    int ClearOperateInfo(CppSQLite3DB& db, CString period);
    CppSQLite3Query QueryOperateInfo(CppSQLite3DB& db, CString period);

    // Bill numbers: prefix, month (YYYYMM) and the number in the month, "%04d". GetBillCode
    // only proposes (the empty text after a database error); UpDateBillCode counts up.
    CString GetBillCode(CppSQLite3DB& db, CString billKind, CString billDate);
    int UpDateBillCode(CppSQLite3DB& db, CString billKind, CString billDate);
    // The code with its trailing run of digits stepped by one (zero-padded, widened
    // past a run of nines); empty without trailing digits.
    CString GetNewCode(CString code);

    // Whole-file clearing, carry-forward and resend flags, each one unit (guarded form).
    int ClearData(CppSQLite3DB& db, CString& error);
    int ClearSendFlag(CppSQLite3DB& db);
    int RecData(CppSQLite3DB& db, CString& error);

    // The imported product library of an industry and the net-product flag (unguarded).
    int DeleteImportData(CppSQLite3DB& db, CString industry);
    int UpdateIsIncludeNetProd(CppSQLite3DB& db, int flag);
    int GetIsIncludeNetProd(CppSQLite3DB& db);



private:
    void FirstLetter(int positionCode, std::string& letter);
    char FirstLetter(CString character, int direction);

    // ---- Store-manager summary (storesummary.cmake) ----
public:
    // The previous day's figures as one line of text; empty on any failure.
    CString GetStoreMgrInfo(CppSQLite3DB& db, CString day);
    // 1 with the stored text and status when the day has its row; else stores a
    // non-empty summary (status 0) and answers 0.
    int AddStoreMgrInfo(CppSQLite3DB& db, CString day, CString& summary, int& sendStatus);
    void UpdateSendStatus(CppSQLite3DB& db, CString day, int sendStatus);
};
