// Small services of the main window that other screens reach through
// g_pMainDlg: one stored key, the bound network account, the owner's contact,
// an enciphered value of the online account, the backslash list of the JSON
// routines and the busy mark of upgrades and synchronisations.
#include "shell/MVMainDlg.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/Marlow.h"
#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "host/TextRequests.h"
#include "sms/OwnerContact.h"

#include <platform/CodePage.h>

#include <string>

namespace {

constexpr const char16_t* kSettingsSection = u"SysSetting";

// The characters whose double-byte form in code page 936 ends in 0x5C, for a
// settings file that names none.
constexpr const char16_t* kBuiltInBackslashChars =
    u"礬,錦,運,乗,俓,僜,刓,匼,哱,圽,塡,奬,媆,峔,嶾,廫,慭,怽,揬,昞,朶,梊,榎,橽,歕,沑,漒,瀄,焅,燶,猏,玕,琝,甛,璡,痋,"
    u"盶,癨,瞈,砛,碶,穃,竆,筡,篭,糪,絓,綷,縗,繺,羂,耚,肻,腬,臷,芢,蒤,薥,蚛,蝄,蟎,衆,裓,覾,譢,豛,赲,踈,躙,輁,郳,醆,"
    u"鈂,鉢,鎈,鏫,閈,闬,隲,頫,颸,餦,馶,骪,鯸,鮘,鳿,鵟,鸤,黒,齖";

CString ReadSetting(const char16_t* key, const char16_t* def, DWORD size)
{
    return host::ReadSystemSetting(kSettingsSection, key, def, size);
}

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

} // namespace

CString CMVMainDlg::GetKvValue(CString strKey)
{
    if (strKey.IsEmpty())
        return CString();
    try {
        CMVGetJsonData data;
        Json::Value reply;
        if (data.ReadKeyValue(strKey, reply))
            return JsonText(JsonMember(reply, "val"));
    } catch (...) {
    }
    return CString();
}

CString CMVMainDlg::GetNetId()
{
    try {
        CMVGetJsonData data;
        Json::Value reply;
        if (data.ReadNetId(reply) && !reply.isNull())
            return JsonText(JsonMember(reply, "netid"));
    } catch (...) {
    }
    return CString();
}

CString CMVMainDlg::GetOwnerContact()
{
    return sms::OwnerContact(this);
}

BOOL CMVMainDlg::SaveEncryptedKv(CString strValue)
{
    try {
        const CString strKey = host::ProgramAesKey();
        const CString strIv = host::ProgramAesIv();
        const CString strCipher = m_wts.AESEncryption(strValue, strKey, strIv, 0);
        // A key or vector the cipher refuses gives no text: store nothing then.
        if (strCipher.IsEmpty())
            return FALSE;
        Json::Value fields;
        fields["key"] = Utf8(m_strCloudAccount);
        fields["val"] = Utf8(strCipher);
        CString strReply;
        CString strError;
        return ExecJsonText(host::RequestText("kv.w", GetSid(), fields), strReply, strError);
    } catch (...) {
    }
    return FALSE;
}

void CMVMainDlg::LoadBackslashCharList()
{
    if (!m_arrBackslashChars.IsEmpty())
        return;
    CString strList = ReadSetting(u"UnKnowString", u"", 4096);
    strList.Trim();
    if (strList.IsEmpty())
        strList = kBuiltInBackslashChars;
    CUtils::SplitString(strList, u',', m_arrBackslashChars);
}

int CMVMainDlg::LockUpgradeOrSync()
{
    CSingleLock lock(&m_csBusyMark, TRUE);
    if (m_hUpgradeOrSync)
        return 1;
    m_hUpgradeOrSync = CreateMutex(nullptr, FALSE, u"IsUpgradeOrSync");
    return m_hUpgradeOrSync ? 0 : 1;
}

void CMVMainDlg::UnlockUpgradeOrSync()
{
    CSingleLock lock(&m_csBusyMark, TRUE);
    if (!m_hUpgradeOrSync)
        return;
    CloseHandle(m_hUpgradeOrSync);
    m_hUpgradeOrSync = nullptr;
}
