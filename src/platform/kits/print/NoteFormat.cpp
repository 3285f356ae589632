#include "NoteTemplate.h"

namespace platform::kits::print {

bool ParseNoteTemplate(const QByteArray& /*text*/, NoteTemplate& /*t*/)
{
    return false;
}

bool ReadNoteTemplate(const QString& /*path*/, NoteTemplate& /*t*/)
{
    return false;
}

QByteArray FormatNoteTemplate(const NoteTemplate& /*t*/)
{
    return {};
}

bool WriteNoteTemplate(const QString& /*path*/, const NoteTemplate& /*t*/)
{
    return false;
}

} // namespace platform::kits::print
