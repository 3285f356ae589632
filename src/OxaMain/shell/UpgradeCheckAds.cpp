// The login pictures of the ad list: a picture is replaced only by a download
// whose MD5 is the list's, so a failed or altered one keeps the old picture and
// its version key for the next check.
#include "client/LocalService.h"
#include "shell/MVMainDlg.h"
#include "shell/Versions.h"

#include <Widgetry/VantorWTS.h>
#include <platform/FileSystem.h>
#include <platform/Profile.h>
#include <platform/SuperLog.h>
#include <platform/kits/MD5Checksum.h>
#include <platform/kits/Markup.h>

namespace {

// Each picture has two keys in this section: "login_L1" holds its installed version and
// "login_L1link" the address it leads to.
constexpr const char16_t* kAdSection = u"ADCONFIG";

// The two flags tell a missing element from an empty one, since both read as empty text.
struct AdItem {
    CString strFileVer;
    CString strMd5;
    CString strAdLink;
    CString strDownLink;
    bool bHasFileVer = false;
    bool bHasDownLink = false;
};

// The current element's children of one adItem.
AdItem ReadAdItem(CMarkup& xml)
{
    AdItem item;
    const auto child = [&xml](const char16_t* name, bool* found) {
        // Each lookup starts again at the first child, so the elements of an item may stand in any
        // order.
        xml.ResetChildPos();
        const bool there = xml.FindChildElem(name);
        if (found != nullptr)
            *found = there;
        return there ? xml.GetChildData() : CString();
    };
    item.strFileVer = child(u"filever", &item.bHasFileVer);
    item.strMd5 = child(u"md5code", nullptr);
    item.strAdLink = child(u"adlink", nullptr);
    item.strDownLink = child(u"downlink", &item.bHasDownLink);
    return item;
}

} // namespace

// Answers 1 whatever happened; the outcome is left in ADCount. That key first gets the list's own
// figure and at the end the number of pictures really in place.
int CMVMainDlg::GetAdXmlAndPicture(CString strRelativePath)
{
    const CString strList = g_strWorkPath + strRelativePath;
    const CString strSettings = g_strWorkPath + u"\\SysCfg\\SysSetting.ini";
    int nCount = 0;
    // Declared outside the try, so the log line of an exception can name the picture that was
    // being handled.
    CString strPicture;
    CString strFileVer;
    const auto writeCount = [&] {
        CString strCount;
        strCount.Format(u"%d", nCount);
        WritePrivateProfileString(u"SYSCONFIG", u"ADCount", strCount, strSettings);
    };
    try {
        CMarkup xml;
        if (xml.Load(strList)) {
            xml.ResetPos();
            if (xml.FindElem() && xml.IntoElem()) {
                const auto top = [&xml](const char16_t* name) {
                    xml.ResetMainPos();
                    return xml.FindElem(name) ? xml.GetData() : CString();
                };
                WritePrivateProfileString(u"SYSCONFIG", u"ADCount", top(u"adcount"), strSettings);
                WritePrivateProfileString(u"YHCONFIG", u"ReportYH", top(u"YHName"), strSettings);
                CVantorWTS wts;
                SHCreateDirectoryEx(nullptr, g_strWorkPath + u"\\skin2\\login", nullptr);
                int n = 0;
                // The lookups by top() moved the main position, so the walk over the lists starts
                // afresh.
                xml.ResetMainPos();
                while (xml.FindElem(u"adlist")) {
                    xml.ResetChildPos();
                    while (xml.FindChildElem(u"adItem")) {
                        // Counts each item across all lists, including skipped and failed ones, so
                        // the third item belongs to login_L3 even when the first two brought
                        // nothing.
                        ++n;
                        xml.IntoElem();
                        const AdItem item = ReadAdItem(xml);
                        // Back to the parent with this item as the current child, so the next
                        // FindChildElem goes on behind it.
                        xml.OutOfElem();
                        CString strKey;
                        strKey.Format(u"login_L%d", n);
                        strPicture.Format(u"%s\\skin2\\login\\login_L%d.png", g_strWorkPath.GetString(), n);
                        strFileVer = item.strFileVer;
                        char16_t installed[64] = {};
                        GetPrivateProfileString(kAdSection, strKey, u"1.0.0.0", installed, 63, strSettings);
                        if (item.bHasFileVer && CompareVersion(installed, item.strFileVer) >= 0 &&
                            wts.FileIsExist(strPicture)) {
                            ++nCount;
                            continue;
                        }
                        // Without a link any old picture stays on disk but is not counted.
                        if (!item.bHasDownLink)
                            continue;
                        CString strTemp;
                        strTemp.Format(u"%s\\skin2\\login\\login_L%d_temp.png", g_strWorkPath.GetString(), n);
                        // A file left by an interrupted run must not be mistaken for this
                        // download.
                        DeleteFile(strTemp);
                        if (wts.HttpDownLoadFile(item.strDownLink, strTemp) == 1) {
                            if (CMD5Checksum::GetMD5(strTemp) == item.strMd5 && CopyFile(strTemp, strPicture, FALSE)) {
                                // Written after the copy. The other way round, a failed copy would
                                // leave a key that claims the new version, and the old picture
                                // would pass the test above from then on.
                                WritePrivateProfileString(kAdSection, strKey, item.strFileVer, strSettings);
                                WritePrivateProfileString(kAdSection, strKey + u"link", item.strAdLink, strSettings);
                                ++nCount;
                            }
                        } else {
                            CSuperLog::WriteLog(strPicture + u" " + item.strFileVer + u" 下载广告图片失败", enLogError);
                        }
                        DeleteFile(strTemp);
                    }
                }
            }
        }
        writeCount();
        DeleteFile(strList);
    } catch (...) {
        // Pictures finished before the exception still count. The list file is not deleted on this
        // path.
        writeCount();
        CSuperLog::WriteLog(strPicture + u" " + strFileVer + u" CMVMainDlg::GetAdXmlAndPicture()下载广告图片失败",
                            enLogError);
    }
    return 1;
}
