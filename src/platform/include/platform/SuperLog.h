// The logger: one line per call, with time and level, in a file under the work path.
#pragma once

#include <platform/CString.h>

enum enLogInfoLevel {
    enLogNone = 0,
    enLogError = 1,
    enLogWarning = 2,
    enLogInfo = 3,
    enLogDebug = 4,
};

class CSuperLog {
public:
    // Thread-safe; never throws. flag: write the line at once (true) or let it be buffered.
    static void WriteLog(const CString& text, int level = enLogError, bool flag = true);
    // Where the lines go; by default "<work path>/Log/<yyyy-mm-dd>.log".
    static CString GetLogFilePath();
    // Tests and tools may send the lines elsewhere (an empty path restores the default).
    static void SetLogFolder(const CString& folder);
};
