#pragma once
// What a print template cites of the variables a screen hands to printing: every
// field of the template must find its value, and the codes it cites come back.
#include "framework/Utils.h"
#include "print/PrintFieldFeed.h"

#include "NoteTemplate.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <QString>

#include <set>
#include <string>

namespace oxa::test {

// The detail fields are looked up in detailRow (a first row that holds only some of them: another row).
inline std::set<std::string> CitedVariables(const QString& templatePath, const PrintVariableMap& vars,
                                            const CString& codes, const CString& names, long detailRow = 1)
{
    std::set<std::string> cited;
    CStringArray codeList, nameList;
    CUtils::SplitString(codes, u'|', codeList);
    CUtils::SplitString(names, u'|', nameList);
    platform::kits::print::NoteTemplate note;
    EXPECT_TRUE(platform::kits::print::ReadNoteTemplate(templatePath, note)) << templatePath.toStdString();
    for (const auto& object : note.objects) {
        if (object.type != NOTE_TYPE_ACTIVE_TEXT)
            continue;
        const CString field = CString(reinterpret_cast<const char16_t*>(object.field.utf16()));
        const long row = object.area == platform::kits::print::NoteArea::Detail ? detailRow : -1;
        CString answer;
        EXPECT_TRUE(print::FindFieldValue(vars, codes, names, field, row, {}, u"", answer))
            << platform::WideToUtf8(field.str());
        for (INT_PTR i = 0; i < nameList.GetSize() && i < codeList.GetSize(); ++i) {
            if (nameList[i] == field)
                cited.insert(platform::WideToUtf8(codeList[i].str()));
        }
    }
    return cited;
}

} // namespace oxa::test
