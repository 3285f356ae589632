// The install routine: every failure stops it at once; the templates installed
// before stay installed, with their copies in the "New" folder.
#include "appcentre/printmode/TemplateInstall.h"

#include "appcentre/printmode/PrintModeRules.h"
#include "framework/FolderExists.h"
#include "host/WebExchange.h"
#include "print/PrinterDemoOrder.h"

#include <Widgetry/MessageBox.h>

#include <platform/FileSystem.h>
#include <platform/SuperLog.h>
#include <platform/kits/MD5Checksum.h>
#include <platform/kits/Note.h>

namespace printmode {
namespace {

// Handed to each exchange separately: a list and three files use it four times.
constexpr DWORD kExchangeLimitMs = 10000;
constexpr const char16_t* kListError = u"读取文件列表有误，请重试！";

void Box(const CString& strText)
{
    ShowMessageBox(nullptr, strText, 96, 0, nullptr);
}

void Log(const CString& strText)
{
    CSuperLog::WriteLog(strText, 1, true);
}

void Refuse(const CString& strName, const CString& strReason)
{
    CString strText;
    strText.Format(u"下载的打印模版无效：%s（%s）", strName.GetString(), strReason.GetString());
    Log(strText);
    Box(strText);
}

// Why downloaded bytes are not a template to install; empty when they are.
CString ContentRefusal(const std::string& bytes, const CString& strMd5)
{
    if (!strMd5.IsEmpty()) {
        CString strDigest =
            CMD5Checksum::GetMD5(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
        // Only the listed value is lowered, on a copy; the computed digest is compared as GetMD5
        // returns it.
        CString strExpected = strMd5;
        strExpected.MakeLower();
        if (strDigest != strExpected)
            return u"校验值不符";
    }
    // Runs with or without an MD5, as a matching digest says nothing about the format.
    if (!platform::kits::print::IsNoteTemplateText(bytes))
        return u"不是可用的打印模版";
    return CString();
}

} // namespace

// Fetches the list, then takes each file through name check, download, content check, backup and
// overwrite before starting the next. If the third file fails, nInstalled is 2 and bFinished stays
// false. With a null pRecord no state is saved and onInstalled is not called.
InstallResult InstallOrderTemplates(const CString& strWorkPath, const CString& strOrderCode, const CString& strUser,
                                    CPrinterDemoOrder* pRecord, const std::function<void()>& onInstalled)
{
    InstallResult result;
    try {
        const CString strListAddress = FileListAddress(strOrderCode);
        // An empty address skips the fetch and ends in the same error branch as an empty reply.
        CString strReply = strListAddress.IsEmpty() ? CString() : host::WebFetch(strListAddress, kExchangeLimitMs);
        Log(strReply);
        strReply.Trim();
        if (strReply.IsEmpty() || strReply == u"Offline") {
            Box(kListError);
            Log(u"ERROR:" + strListAddress);
            return result;
        }
        std::vector<ListedFile> files;
        const bool bList = ReadFileList(strReply, files);
        const CString strJoined = JoinedNames(files);
        if (bList) {
            Log(strJoined);
            // Set before anything is downloaded, so it names the listed files, not the installed
            // ones.
            if (pRecord != nullptr)
                pRecord->DownFiles = strJoined;
        }
        // An empty list must stop here: the loop would run zero times and success would be
        // reported.
        if (!bList || files.empty()) {
            Box(kListError);
            Log(u"Root is NULL,ERROR:" + strListAddress);
            return result;
        }

        const CString strService = strWorkPath + u"\\AdvService";
        const CString strNew = strService + u"\\PrintMode\\New";
        // Parents come before children, because CreateDirectory makes only the last level of a
        // path.
        for (const CString& strFolder : {strService, strService + u"\\PrintMode", strService + u"\\PrintMode\\Oled", strNew})
            if (!FolderExists(strFolder))
                CreateDirectory(strFolder, nullptr);

        for (const ListedFile& file : files) {
            // Checked before the name becomes part of an address or a path.
            const CString strRefusal = NameRefusal(file.strName);
            if (!strRefusal.IsEmpty()) {
                Refuse(file.strName, strRefusal);
                return result;
            }
            const CString strAddress = DownloadAddress(strOrderCode, strUser, file.strName);
            std::string bytes;
            const host::FetchResult fetched = host::WebFetchBytes(strAddress, kTemplateLimit, kExchangeLimitMs, bytes);
            if (fetched == host::FetchResult::TooBig) {
                Refuse(file.strName, u"文件超过2M");
                return result;
            }
            // The order number keeps the download apart from the backup in the same folder:
            // "A17-x.ndf" beside "x.ndf".
            const CString strDownload = strNew + u"\\" + strOrderCode + u"-" + file.strName;
            if (fetched != host::FetchResult::Done || !host::WriteWholeFile(strDownload, bytes)) {
                Box(u"下载打印模版失败，请重试!");
                Log(u"HttpDownLoadFile Error");
                Log(strAddress);
                return result;
            }
            const CString strContent = ContentRefusal(bytes, file.strMd5);
            if (!strContent.IsEmpty()) {
                // The file was written before its content was checked, so a refused one is removed
                // again.
                DeleteFile(strDownload);
                Refuse(file.strName, strContent);
                return result;
            }
            // Installing replaces the template of the same name or adds a new one. The backup
            // overwrites an earlier backup of that name, so "New" holds only the version replaced
            // last.
            const CString strTemplate = strWorkPath + u"\\NoteFiles\\" + file.strName;
            // The template in use keeps a copy; none when the name is new.
            CopyFile(strTemplate, strNew + u"\\" + file.strName, FALSE);
            if (!host::WriteWholeFile(strTemplate, bytes)) {
                Box(u"覆盖模板文件失败！请关闭其他的打印窗口后重试!");
                Log(u"Copy File Error");
                Log(strTemplate);
                return result;
            }
            Log(u"Use New PrintMode ....");
            Log(strDownload);
            ++result.nInstalled;
            if (pRecord != nullptr) {
                // Marked and saved after each file, so a failure further on still leaves the order
                // recorded as in use.
                pRecord->IsUse = 1;
                pRecord->SaveStatus();
                if (onInstalled)
                    onInstalled();
            }
        }
        // Reached only when every listed file was installed.
        result.bFinished = true;
        Box(u"更新打印模版成功，请在对应的功能中使用新模板！");
    } catch (...) {
        // An exception in the loop, also one from onInstalled, ends here; nInstalled keeps the
        // files counted so far.
        Box(u"程序运行出错，无法立即使用新模板，请重启岚舟门市版后重试!");
    }
    return result;
}

} // namespace printmode
