// The memo record's special members live in the library, so its table of
// virtual functions does too.
#include <MVBLL/AcctiveNoteInfo.h>

CAcctiveNoteInfo::CAcctiveNoteInfo() = default;
CAcctiveNoteInfo::~CAcctiveNoteInfo() = default;
CAcctiveNoteInfo::CAcctiveNoteInfo(const CAcctiveNoteInfo& other) = default;
CAcctiveNoteInfo& CAcctiveNoteInfo::operator=(const CAcctiveNoteInfo& other) = default;
