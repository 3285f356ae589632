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
    // Appends "yyyy-mm-dd hh:mm:ss.mmm [level] text" (UTF-8) as one line: line
    // breaks at the end of the text are dropped, those inside become spaces.
    // Thread-safe; never throws. Every line is written at once, whatever the flag.
    static void WriteLog(const CString& text, int level = enLogError, bool flag = true);
    // Where the lines go; by default "<work path>/Log/<yyyy-mm-dd>.log".
    static CString GetLogFilePath();
    // Tests and tools may send the lines elsewhere (an empty path restores the default).
    static void SetLogFolder(const CString& folder);
    // Lines are never held back; this waits for a line another thread is writing
    // (the program calls it before it ends at once).
    static void Flush();
};
