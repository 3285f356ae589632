// skingen: draws every skin picture of the table into a Skin2 folder.
// Usage: skingen <Skin2 folder> [stamp file]. Exits non-zero when any entry cannot be drawn or written,
// so that a missing picture stops the build instead of showing a blank window at run time.
#include "ImageFiles.h"
#include "KeyColour.h"
#include "Palette.h"
#include "Recipes.h"
#include "SkinTable.h"
#include "TableCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>

#include <cstdio>

namespace {

using namespace skingen;

// Gif frames step every tenth of a second.
constexpr int kFrameDelay = 10;

// Returns an error text, empty on success. Still formats take only the first frame; Gif takes them
// all. frames must not be empty, which produce() ensures.
QString writeEntry(const SkinEntry& entry, const std::vector<QImage>& frames, const QString& file)
{
    const QColor ground = groundColour(entry);
    switch (formatOf(file)) {
    case FileFormat::Bmp: return writeBmp24(keyedOpaque(frames.front(), ground), file);
    case FileFormat::Png: return writeWithQt(keyedWithAlpha(frames.front()), file, "png");
    case FileFormat::Jpeg: return writeWithQt(flattened(frames.front(), Qt::white), file, "jpg");
    case FileFormat::Gif: return writeGif(frames, file, kFrameDelay);
    case FileFormat::Unknown: break;
    }
    return QStringLiteral("unknown format of %1").arg(file);
}

// Reads the file back: it must decode at the table's size.
QString checkWritten(const SkinEntry& entry, const QString& file)
{
    QImageReader reader(file);
    const QSize size = reader.size();
    // A size the reader cannot tell comes back as -1 x -1, which matches no entry, since the table
    // check demands at least 1 x 1.
    if (!reader.canRead() || size != QSize(entry.width, entry.height))
        return QStringLiteral("%1 does not read back at %2 x %3 (%4)")
            .arg(file).arg(entry.width).arg(entry.height).arg(reader.errorString());
    return {};
}

// Takes one entry through folder, drawing, writing and reading back. The first step to fail ends
// it with its error text; an empty result means the file also passed the read-back.
QString produce(const SkinEntry& entry, const QDir& root)
{
    const QString file = root.filePath(QString::fromUtf8(entry.path));
    // mkpath makes missing parents too and succeeds when the folder already exists, so entries can
    // share folders in any order.
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return QStringLiteral("cannot make the folder of %1").arg(file);
    const std::vector<QImage> frames = drawEntry(entry);
    // Guards the front() calls in writeEntry().
    if (frames.empty() || frames.front().isNull())
        return QStringLiteral("cannot draw %1").arg(file);
    if (QString error = writeEntry(entry, frames, file); !error.isEmpty())
        return error;
    return checkWritten(entry, file);
}

} // namespace

int main(int argc, char** argv)
{
    // Has to happen before the QGuiApplication is built, because that is when Qt picks its
    // platform plugin. Offscreen needs no display; a value already set in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts as the first argument, so 2 or 3 means one or two given by the user.
    // Wrong usage exits with 2, failed work with 1.
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: skingen <Skin2 folder> [stamp file]\n");
        return 2;
    }

    // Lists every table fault, then stops before any file is written.
    const std::vector<std::string> faults = findTableFaults(skinTable());
    for (const std::string& fault : faults)
        std::fprintf(stderr, "skingen: table: %s\n", fault.c_str());
    if (!faults.empty())
        return 1;

    const QDir root(args.at(1));
    int failures = 0;
    // Goes on after a failure, so one run reports every picture that failed.
    for (const SkinEntry& entry : skinTable()) {
        if (const QString error = produce(entry, root); !error.isEmpty()) {
            std::fprintf(stderr, "skingen: %s\n", qPrintable(error));
            ++failures;
        }
    }
    if (failures > 0) {
        std::fprintf(stderr, "skingen: %d of %zu pictures failed\n", failures, skinTable().size());
        return 1;
    }
    // The stamp comes last, reached only when no picture failed; a failed run leaves an earlier
    // stamp untouched.
    if (args.size() == 3) {
        QFile stamp(args.at(2));
        if (!stamp.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "skingen: cannot write %s\n", qPrintable(args.at(2)));
            return 1;
        }
        stamp.write(QByteArray::number(static_cast<qulonglong>(skinTable().size())) + " pictures\n");
    }
    return 0;
}
