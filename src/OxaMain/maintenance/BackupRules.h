// The backup and restore page's rules without a window: the proposed names,
// the checks of a typed path and what a chosen restore file is.
#pragma once

#include <platform/CString.h>
#include <platform/Time.h>

namespace backuprules {

// The page's folder for local backups: "TlmsDataBackup" at the backup root
// (the program's drive root), without a trailing separator.
CString DefaultBackupFolder();
// "<folder>\data_YYYYMMDDhhmmss.bak".
CString ProposedBackupFile(const CString& strFolder, const CTime& when);
// The name proposed at the page's start: in the folder of the remembered
// restore path when that holds a separator after its first character, else in
// the default folder.
CString InitialBackupFile(const CString& strRemembered, const CString& strDefaultFolder, const CTime& when);

// The text before the last "\" (empty without one) and the text after it.
CString FolderOf(const CString& strPath);
CString NameOf(const CString& strPath);
// The typed name holds ".bak", ".db" or ".qor" anywhere, as written (capitals do not count).
bool HasBackupEnding(const CString& strText);
// Every doubled "\" made single.
CString SingleBackslashes(CString strPath);

// What a local backup's typed path is refused for.
enum class BackupPathProblem { None, Empty, FolderMissing, WrongName };
BackupPathProblem CheckBackupPath(const CString& strPath);

// What a chosen restore file holds, told without writing it.
enum class RestoreLayout {
    Current,     // the current layout (a table "vers"): handed to the service as it is
    Older,       // the older layout ("Warehouse"): converted
    Unreadable,  // missing, no database, damaged, or neither layout: refused
};
// For Unreadable, strReason says why in the operator's words. A current-layout
// file is told by its tables; the service checks it whole when it takes it.
RestoreLayout ClassifyRestoreFile(const CString& strPath, CString& strReason);

// A refusal's box text: the reason and the file it is about.
CString RefusalText(const CString& strReason, const CString& strPath);

// The texts of the page and its worker.
inline constexpr const char16_t* kCaption = u"岚舟青禾门市版";
inline constexpr const char16_t* kNoPath = u"请选择要导入的数据库文件！";
inline constexpr const char16_t* kWrongEnding = u"请选择正确的数据库文件！";
inline constexpr const char16_t* kNotThisProduct = u"该数据库版本不是门市版版本，请重新选择！";
inline constexpr const char16_t* kRestored = u"青禾簿门市版数据恢复成功，程序将重新启动!";
inline constexpr const char16_t* kBackupEmpty = u"请输入或选择数据备份的路径！";
inline constexpr const char16_t* kBackupFolderMissing = u"您选择的数据备份路径不存在！";
inline constexpr const char16_t* kBackupWrongName = u"请输入正确的文件名称(以.qor或.bak后缀名结尾)！";
inline constexpr const char16_t* kBackupExists = u"该目录下已存在同名备份文件，是否覆盖？";
inline constexpr const char16_t* kBackedUp = u"数据已备份至：\n%s";
inline constexpr const char16_t* kRestorePathWrong = u"数据文件路径错误";
inline constexpr const char16_t* kRestoreConfirm = u"本次操作将覆盖原来的数据！请确认是否进行恢复数据操作？";

} // namespace backuprules
