// CConversionStore: what the old-data conversion changes or looks up "at once",
// done on the cleared copy of the store that the run converts into, never on
// the live store. Every value is bound; the statement texts are the steps' own.
// A failure is kept (LastError) for the run's message, never shown here.
#pragma once

#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/CppSQLite3.h>

#include <variant>
#include <vector>

class CConversionStore {
public:
    using Value = std::variant<long long, double, CString>;
    using Values = std::vector<Value>;

    CConversionStore() = default;
    CConversionStore(const CConversionStore&) = delete;
    CConversionStore& operator=(const CConversionStore&) = delete;

    // Opens the copy (a current-layout store file). FALSE with LastError set.
    BOOL Open(const CString& strPath);
    void Close();
    BOOL IsOpen() const;
    // The copy's connection: the run executes its statement list on it.
    CppSQLite3DB& Db() { return m_db; }

    // One statement with its values bound by position ("?"): TRUE when it ran.
    BOOL Exec(const CString& strSql, const Values& values = {});
    // The first column of the first row as an integer: the value, 0 without a
    // row (or a NULL), -1 when the statement failed.
    long long FindId(const CString& strSql, const Values& values = {});
    // Whether the statement yields a row: 1 yes, 0 no, -1 failed.
    int Exists(const CString& strSql, const Values& values = {});
    // The first column of every row as text; FALSE when the statement failed.
    BOOL ReadTexts(const CString& strSql, const Values& values, CStringArray& arrOut);

    // "shop.u" as the service runs it: the non-empty fields into the shop
    // record (row 1 of sysinfo, made when missing) and always ptype 1.
    struct ShopInfo {
        CString strIndustry, strMode, strName, strAddr, strContact, strQq, strMail;
    };
    BOOL UpdateShopInfo(const ShopInfo& info);

    // The last failure: the statement's table and the error, never its values.
    const CString& LastError() const { return m_strLastError; }

private:
    void Fail(const CString& strSql, const CppSQLite3Exception& e);

    CppSQLite3DB m_db;
    CString m_strLastError;
};
