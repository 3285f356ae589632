// The alternative templates of the designer's restore menu: which a note type
// is offered, and where each one lies.
#pragma once

#include <platform/CString.h>

#include <vector>

namespace print {

inline constexpr unsigned ID_RESTORE_STANDARD = 1240;
inline constexpr unsigned ID_USE_PRODUCT_CODE = 1241;
inline constexpr unsigned ID_USE_RECEIPT = 1242;
inline constexpr unsigned ID_USE_SECOND = 1243;

struct AlternativeTemplate {
    CString folder; // "\BackupNoteFiles\" ...
    CString fileName;
    CString missingText;     // said when the file is not there
    int useNewTemplate = -1; // "UseNewTemplate" written after loading (-1: none)
    bool loadsFieldList = true;
};

// The items of the restore menu for a note type, in menu order.
std::vector<unsigned> RestoreMenuItems(const CString& noteType);
// Where the alternative of a restore command lies for the designer's template file.
AlternativeTemplate AlternativeFor(unsigned command, const CString& noteFileName);

} // namespace print
