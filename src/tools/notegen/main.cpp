// notegen: writes the shipped print templates into the program folder.
// Usage: notegen <PrintSetFiles folder> <program folder> [stamp file]. The templates cite
// fields by the names of each note type's citation list; a field the list lacks, or a
// file that cannot be written, fails the build. Each template carries its printer set-up,
// and the note type's settings file in the program folder (laid out there before) the
// set-up of its template in NoteFiles, so a first print starts without a set-up question.
#include "BillTemplates.h"
#include "MoneyListTemplates.h"
#include "MoneyReportTemplates.h"
#include "PerformanceTemplates.h"
#include "ProfitTemplates.h"
#include "LedgerTemplates.h"
#include "ReceivableTemplates.h"
#include "NoteSetupBlob.h"
#include "OrderBillTemplates.h"
#include "OrderListTemplates.h"
#include "PartnerListTemplates.h"
#include "RecPayTemplates.h"
#include "ReportPosflowTemplates.h"
#include "ReportDetailTemplates.h"
#include "ReportStatTemplates.h"
#include "ReportSellerTemplates.h"
#include "StockTemplates.h"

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

// "FPrintSetup" in section "NoteType", as the designer writes it.
bool WriteSetupSetting(const QString& file, const NoteBytes& setup)
{
    if (!QFileInfo::exists(file))
        return false;
    const QString path = QDir::toNativeSeparators(file);
    const CString text = platform::kits::print::FormatNoteBytes(setup);
    return WritePrivateProfileStringW(u"NoteType", u"FPrintSetup", text.GetString(),
                                      reinterpret_cast<const char16_t*>(path.utf16())) != FALSE;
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
    std::vector<ShippedTemplate> shipped = ShippedTemplates(citations, missing);
    // The reports' templates, each citing by its note type's list.
    const CitationReader read = [&](const QString& type) {
        return ReadCitations(args[1] + u'/' + type + QStringLiteral(".ini"));
    };
    AppendStatReportTemplates(read, shipped, missing);
    AddReportDetailTemplates(read, shipped, missing);
    AddSellerTemplates(read, shipped, missing);
    AddPosflowTemplates(read, shipped, missing);
    AddPartnerListTemplates(read, shipped, missing);
    AddStockTemplates(read, shipped, missing);
    AddOrderBillTemplates(read, shipped, missing);
    AddOrderListTemplates(read, shipped, missing);
    AddRecPayTemplates(read, shipped, missing);
    AddMoneyListTemplates(read, shipped, missing);
    AddMoneyReportTemplates(read, shipped, missing);
    AddReceivableTemplates(read, shipped, missing);
    AddLedgerTemplates(read, shipped, missing);
    AddProfitTemplates(read, shipped, missing);
    AddPerformanceTemplates(read, shipped, missing);
    for (const QString& m : missing)
        std::fprintf(stderr, "notegen: no citation for %s\n", qUtf8Printable(m));
    if (!missing.isEmpty())
        return 1;

    using namespace platform::kits::print;
    int failed = 0;
    for (ShippedTemplate& s : shipped) {
        s.note.printSetup = EncodeNoteSetup(TemplateSetup(s.note));
        const QString path = args[2] + u'/' + s.file;
        if (!QDir().mkpath(QFileInfo(path).path()) || !WriteNoteTemplate(path, s.note)) {
            std::fprintf(stderr, "notegen: cannot write %s\n", qUtf8Printable(path));
            ++failed;
        }
        if (!s.file.startsWith(QStringLiteral("NoteFiles/")))
            continue;
        const QString settings = args[2] + QStringLiteral("/PrintSetFiles/") + s.noteType + QStringLiteral(".ini");
        if (!WriteSetupSetting(settings, s.note.printSetup)) {
            std::fprintf(stderr, "notegen: cannot write the printer set-up into %s\n", qUtf8Printable(settings));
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
