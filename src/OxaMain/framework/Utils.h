// The screens' shared static helpers: JSON replies, numbers and money, typed
// values, record texts, files, the device identifier and picture loading.
// Never instantiated; nothing here keeps state or shows anything.
#pragma once

#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/Time.h>
#include <platform/kits/XImage.h>

#include <json/value.h>

#include <string>

class CUtils {
public:
    virtual ~CUtils() = default;
    CUtils() = delete;

    // ---- JSON replies ----
    // The parsed text (incoming backslash step, code page 936), or a null value.
    static Json::Value ParseJsonData(CString strText);
    static CString UnescapeUnicode(CString strText);
    static int HexToInt(CString strDigits, int nCount);
    static std::string ToStdString(CString strText);

    // ---- numbers and money ----
    static CString FormatNumber(double dValue, int nDecimals);
    static BOOL ParseMoney(CString& strText, double& dValue);
    static void StripMoneySymbols(CString& strText);
    static BOOL IsNumber(CString strText);

    // ---- typed values ----
    static BOOL IsMobileNumber(CString strText);
    static BOOL IsValidEmail(CString strText);
    static BOOL IsEmailChar(char16_t ch);

    // ---- texts and lists ----
    static CString ToHalfWidth(CString strText);
    static int SplitString(CString strText, char16_t chSeparator, CStringArray& list);
    static void RemoveDuplicates(CStringArray& list);
    static void SortRecordsByFields(CStringArray& list, int nFirst, int nSecond, int nThird);

    // ---- dates and files ----
    static CString FormatDate(CTime time);
    static void FindFilesToArray(CString strPattern, CStringArray& list);
    static BOOL FileExists(CString strPath);

    // ---- device identifier and pictures ----
    static CString GetMachineId();
    static std::string GetMacAddressList();
    static CxImage LoadImageByContent(CString strPath, BOOL bAbsolute);
};
