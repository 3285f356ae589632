// The field feed of the designer: how a field that a template cites finds its
// value among a screen's print variables, the field list handed to the control
// and the sample data used while designing. Plain functions over the files, so
// the window is not needed to use them.
#pragma once

#include "client/PrintVariableMap.h"

#include <platform/CString.h>
#include <platform/kits/Note.h>

#include <vector>

namespace print {

// "%.02f"-style formats of prices, amounts and counts.
struct PrintNumberFormats {
    CString price = u"%.02f";
    CString money = u"%.02f";
    CString count = u"%.02f";
};

// The formats the main window keeps from the store options (defaults without it).
PrintNumberFormats CurrentNumberFormats();
// The currency symbol of the system's default locale, at most 9 characters.
CString SystemCurrencySymbol();

// "<work>\PrintSetFiles\<note type>.ini" and "<work>\PrintSetFiles\SystemPrintTestData.ini".
CString PrintSettingsPath(const CString& workPath, const CString& noteType);
CString PrintSampleDataPath(const CString& workPath);

// A "|"-separated citation list of section "NoteCitation" (empty when missing),
// read with room for capacity characters.
CString ReadCitationList(const CString& settingsFile, const CString& key, int capacity = 2047);

// The answer for one field request: false leaves answer as the control gave it.
bool FindFieldValue(const PrintVariableMap& vars, const CString& codes, const CString& citationNames,
                    const CString& field, long row, const PrintNumberFormats& formats, const CString& symbol,
                    CString& answer);

// One row per item of codes, with the citation name, entry flag and amount flag of the same place.
std::vector<NoteField> BuildFieldList(const CString& codes, const CString& citationNames, const CString& inEntry,
                                      const CString& isMoney);

// Puts the sample values of the note type's section into vars (replacing the same row and code).
void MergeSampleData(const CString& sampleFile, const CString& noteType, PrintVariableMap& vars);

} // namespace print
