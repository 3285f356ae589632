// notegen: writes the shipped print templates into the program folder.
// Usage: notegen <PrintSetFiles folder> <program folder> [stamp file]. The templates cite
// fields by the names of each note type's citation list; a field the list lacks, or a
// file that cannot be written, fails the build.
#include "BillTemplates.h"

#include <platform/Profile.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

using namespace notegen;

QString Read(const QString& file, const char16_t* key)
{
    char16_t buffer[2048] = {};
    const QString path = QDir::toNativeSeparators(file);
    GetPrivateProfileStringW(u"NoteCitation", key, u"", buffer, 2048, reinterpret_cast<const char16_t*>(path.utf16()));
    return QString::fromUtf16(buffer);
}

Citations ReadCitations(const QString& file)
{
    const QStringList codes = Read(file, u"FCode").split(u'|');
    const QStringList names = Read(file, u"FCitationName").split(u'|');
    Citations out;
    for (qsizetype i = 0; i < codes.size() && i < names.size(); ++i) {
        if (!codes[i].isEmpty() && !names[i].isEmpty())
            out.insert(codes[i], names[i]);
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: notegen <PrintSetFiles folder> <program folder> [stamp file]\n");
        return 2;
    }
    QHash<QString, Citations> citations;
    for (const QString& type : NoteTypes())
        citations.insert(type, ReadCitations(args[1] + u'/' + type + QStringLiteral(".ini")));

    QStringList missing;
    const std::vector<ShippedTemplate> shipped = ShippedTemplates(citations, missing);
    for (const QString& m : missing)
        std::fprintf(stderr, "notegen: no citation for %s\n", qUtf8Printable(m));
    if (!missing.isEmpty())
        return 1;

    int failed = 0;
    for (const ShippedTemplate& s : shipped) {
        const QString path = args[2] + u'/' + s.file;
        if (!QDir().mkpath(QFileInfo(path).path()) || !platform::kits::print::WriteNoteTemplate(path, s.note)) {
            std::fprintf(stderr, "notegen: cannot write %s\n", qUtf8Printable(path));
            ++failed;
        }
    }
    if (failed)
        return 1;
    if (args.size() > 3) {
        QFile stamp(args[3]);
        if (!stamp.open(QIODevice::WriteOnly))
            return 1;
    }
    return 0;
}
