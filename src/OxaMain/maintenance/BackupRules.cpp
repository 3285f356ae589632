// The backup and restore page's rules.
#include "maintenance/BackupRules.h"

#include "framework/FolderExists.h"
#include "maintenance/BackupFileCheck.h"

#include <platform/Paths.h>

namespace backuprules {

CString DefaultBackupFolder()
{
    CString root = platform::BackupRootFolder();
    // "D:" and "D:\" both give "D:\TlmsDataBackup"; an empty root leaves the bare folder name.
    if (!root.IsEmpty() && root.Right(1) != u"\\")
        root += u"\\";
    return root + u"TlmsDataBackup";
}

CString ProposedBackupFile(const CString& strFolder, const CTime& when)
{
    CString file;
    file.Format(u"%s\\data_%04d%02d%02d%02d%02d%02d.bak", strFolder.GetString(), when.GetYear(), when.GetMonth(),
                when.GetDay(), when.GetHour(), when.GetMinute(), when.GetSecond());
    return file;
}

CString InitialBackupFile(const CString& strRemembered, const CString& strDefaultFolder, const CTime& when)
{
    // A separator at position 0 would leave an empty folder before it, so such a path falls back
    // to the default folder.
    if (strRemembered.ReverseFind(u'\\') > 0)
        return ProposedBackupFile(FolderOf(strRemembered), when);
    return ProposedBackupFile(strDefaultFolder, when);
}

CString FolderOf(const CString& strPath)
{
    const int at = strPath.ReverseFind(u'\\');
    return at < 0 ? CString() : strPath.Left(at);
}

CString NameOf(const CString& strPath)
{
    // Without a separator ReverseFind gives -1, so Mid starts at 0 and the whole text is the name.
    return strPath.Mid(strPath.ReverseFind(u'\\') + 1);
}

bool HasBackupEnding(const CString& strText)
{
    return strText.Find(u".bak") >= 0 || strText.Find(u".db") >= 0 || strText.Find(u".qor") >= 0;
}

CString SingleBackslashes(CString strPath)
{
    // One pass only halves a run: three separators become two, then one. The loop ends when a pass
    // replaces nothing.
    while (strPath.Replace(u"\\\\", u"\\") > 0) {
    }
    return strPath;
}

// The first problem found is the one reported: empty text, then the folder, then the name. Only
// the name is tested for an ending, so ".db" inside a folder's name does not count.
BackupPathProblem CheckBackupPath(const CString& strPath)
{
    if (strPath.IsEmpty())
        return BackupPathProblem::Empty;
    const CString folder = FolderOf(strPath);
    // A path typed with doubled separators names its folder with one more at its end.
    CString single = SingleBackslashes(folder);
    // "D:\\data\\a.bak" gives the folder "D:\\data\", made single "D:\data\", and the last
    // separator is cut here to leave "D:\data" for the existence test.
    if (single.GetLength() > 1 && single.Right(1) == u"\\")
        single = single.Left(single.GetLength() - 1);
    if (folder.GetLength() <= 1 || !FolderExists(single))
        return BackupPathProblem::FolderMissing;
    if (!HasBackupEnding(NameOf(strPath)))
        return BackupPathProblem::WrongName;
    return BackupPathProblem::None;
}

RestoreLayout ClassifyRestoreFile(const CString& strPath, CString& strReason)
{
    // Cleared first, so the reason stays empty for the two layouts that can be restored.
    strReason.Empty();
    // A current-layout file is checked whole by the service as it takes it.
    switch (InspectBackupFile(strPath, true)) {
    case BackupFileState::Current:
        return RestoreLayout::Current;
    case BackupFileState::Older:
        return RestoreLayout::Older;
    case BackupFileState::Missing:
        strReason = u"备份文件不存在";
        break;
    case BackupFileState::Unopenable:
        strReason = u"备份文件无法打开";
        break;
    case BackupFileState::NotDatabase:
        strReason = u"备份文件不是数据库文件";
        break;
    case BackupFileState::Damaged:
        strReason = u"备份文件已损坏";
        break;
    case BackupFileState::Foreign:
        // A sound database with neither layout's table gets the page's own wrong-version text.
        strReason = kNotThisProduct;
        break;
    }
    return RestoreLayout::Unreadable;
}

CString RefusalText(const CString& strReason, const CString& strPath)
{
    CString text;
    text.Format(u"%s\n文件：%s\n当前数据没有改变。", strReason.GetString(), platform::PathForPeople(strPath).GetString());
    return text;
}

} // namespace backuprules
