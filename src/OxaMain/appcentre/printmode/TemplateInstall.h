// The install routine of the print-template service: the finished template
// files of an order, from the web order API's list, each checked and installed
// over the program's own template in "NoteFiles", after the replaced template
// was copied to "AdvService\PrintMode\New". The finished page runs it on the
// wizard's order (the switch on: the record notes the install) and the history
// page on any completed order. Everything runs on the calling thread; each
// exchange is bounded. Nothing downloaded runs: a file is kept only when the
// print kit reads it whole as a template.
#pragma once

#include <platform/CString.h>

#include <functional>

class CPrinterDemoOrder;

namespace printmode {

// A downloaded template is at most this big.
inline constexpr std::size_t kTemplateLimit = 2 * 1024 * 1024;

struct InstallResult {
    int nInstalled = 0;    // files installed
    bool bFinished = false; // the whole list was installed
};

// pRecord non-null is the switch on: DownFiles takes the list's names, and
// after each installed file IsUse 1 is stored and onInstalled runs.
InstallResult InstallOrderTemplates(const CString& strWorkPath, const CString& strOrderCode, const CString& strUser,
                                    CPrinterDemoOrder* pRecord, const std::function<void()>& onInstalled = {});

} // namespace printmode
