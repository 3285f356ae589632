// The bill templates shipped beside the program, described in code so that the
// file format stays the kit's alone. Fields are named by their codes; the note
// type's citation list gives the names the templates cite them by.
#pragma once

#include "NoteTemplate.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace notegen {

using platform::kits::print::NoteTemplate;

// One note type's citation list: code to citation name.
using Citations = QHash<QString, QString>;
// A note type's citation list, read by its name; the reports' templates take one.
using CitationReader = std::function<Citations(const QString& noteType)>;

struct ShippedTemplate {
    QString file;     // under the program folder, "NoteFiles/SaleBill.ndf"
    QString noteType; // its settings file, "销售单"
    NoteTemplate note;
};

// The shipped templates, built against each note type's citations; a code the
// list lacks goes into missing ("销售单: Amount").
std::vector<ShippedTemplate> ShippedTemplates(const QHash<QString, Citations>& citations, QStringList& missing);

// The note types whose citation lists the templates need.
QStringList NoteTypes();

} // namespace notegen
