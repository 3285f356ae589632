/*
 * Turns received text into JSON values and decodes its escapes. ParseJsonData leaves the parsing
 * to CMarlow and logs failures, handing back a null value instead of an error. UnescapeUnicode
 * eats its input from the front, alternating between six-character escapes, decoded by HexToInt,
 * and the plain runs between them.
 */
#include "framework/Utils.h"

#include "client/Marlow.h"

#include <platform/CodePage.h>
#include <platform/SuperLog.h>


Json::Value CUtils::ParseJsonData(CString strText)
{
    if (strText.IsEmpty())
        return Json::Value();
    Json::Value value;
    switch (CMarlow::ParseText(strText, value)) {
    case 1:
        return value;
    case 0: {
        // A copy is escaped for the log, and the text passes through MaskSecrets before it is
        // written; keep that call when changing the message.
        CString logged = strText;
        CMarlow::AddBackslashes(logged);
        CSuperLog::WriteLog(CString(u"CUtils::ParseJsonData: 数据格式不正确\r\n") + CMarlow::MaskSecrets(logged),
                            enLogError, true);
        break;
    }
    default:
        CSuperLog::WriteLog(u"CUtils::ParseJsonData: 解析JSon数据异常", enLogError, true);
        break;
    }
    // Empty input and both kinds of failure end in the same null value, so only the log tells them
    // apart.
    return Json::Value();
}

CString CUtils::UnescapeUnicode(CString strText)
{
    CString output;
    CString rest = strText;
    while (!rest.IsEmpty()) {
        if (rest.Left(2) == u"\\u") {
            CString digits = rest.Left(6);
            digits.TrimLeft(u"\\u");
            output += static_cast<char16_t>(HexToInt(digits, digits.GetLength()));
            rest = rest.GetLength() > 6 ? rest.Mid(6) : CString();
            continue;
        }
        // The run came as UTF-8 bytes widened through the local code page.
        const int next = rest.Find(u"\\u");
        const CString run = next < 0 ? rest : rest.Left(next);
        // The escape branch has handled a match at position 0, so the run holds at least one
        // character and the loop always advances.
        rest = next < 0 ? CString() : rest.Mid(next);
        output += CString(platform::Utf8ToWide(platform::ToBytes(run.str(), CP_OEMCP)));
    }
    return output;
}

// Works from the last digit to the first: "1F" gives 15 + 1 * 16 = 31. A character that is no hex
// digit adds nothing but still takes up a place, so "1G" gives 16.
int CUtils::HexToInt(CString strDigits, int nCount)
{
    // Never past the text's end; long inputs wrap instead of overflowing.
    const int count = nCount < strDigits.GetLength() ? nCount : strDigits.GetLength();
    unsigned value = 0;
    unsigned weight = 1;
    for (int i = count - 1; i >= 0; --i, weight *= 16u) {
        const char16_t ch = strDigits[i];
        if (ch >= u'0' && ch <= u'9')
            value += unsigned(ch - u'0') * weight;
        else if (ch >= u'A' && ch <= u'F')
            value += unsigned(ch - u'A' + 10) * weight;
        else if (ch >= u'a' && ch <= u'f')
            value += unsigned(ch - u'a' + 10) * weight;
    }
    return static_cast<int>(value);
}

std::string CUtils::ToStdString(CString strText)
{
    // The client's one conversion: GB18030, GBK's bytes where GBK has the character.
    return CMarlow::ToOemBytes(strText);
}
