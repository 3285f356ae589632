// The clear-data page's rules without a window: the texts of its two
// operations, the names of their safety backups and the cloud report address.
#pragma once

#include <platform/CString.h>
#include <platform/Time.h>

namespace cleardata {

enum class Operation { Clear, CarryForward };

// What differs between clearing and carrying forward.
struct OperationTexts {
    const char16_t* untickedCaption;  // the box when the check box is not ticked
    const char16_t* untickedText;
    const char16_t* cloudText;        // the shop is bound: delete its cloud reports first
    const char16_t* confirmCaption;
    const char16_t* confirmText;
    const char16_t* filePrefix;       // of the safety backup
    const char16_t* overwriteCaption;
    const char16_t* failedText;       // the settings file or an exception
    const char16_t* doneFormat;       // %s: the backup folder, as a person reads it
    const char16_t* logFormat;        // %s: the operator
    const char16_t* settingKey;       // [SysSetting] of "\UserCfg\SysSetting.ini"
    const char16_t* settingValue;
};

const OperationTexts& TextsOf(Operation operation);

inline constexpr const char16_t* kOverwriteText = u"该目录下已存在同名备份文件，是否覆盖？";

// "<folder><prefix><%Y-%m-%d-%H-%M-%S>.bak"; the folder ends with a separator.
CString SafetyBackupFile(const CString& strFolder, Operation operation, const CTime& when);

// "<page>/index.html?server_id=<id>" (the id URL-encoded), or empty when the
// page or the id is empty.
CString CloudReportAddress(const CString& strPage, const CString& strNetId);

} // namespace cleardata
