// Face mapping and metrics of the fonts.
#include "FontFace.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace platform::ui::gdi {
namespace {

const QString kSerif = QStringLiteral("Noto Serif CJK SC");
const QString kSans = QStringLiteral("Noto Sans CJK SC");
const QString kMono = QStringLiteral("Noto Sans Mono CJK SC");

// Ascent and descent of the desktop face in ems.
struct FaceEntry {
    std::u16string_view name;
    const QString* family;
    double ascent;
    double descent;
    bool symbols = false;
};

const FaceEntry kFaces[] = {
    {u"宋体", &kSerif, 0.859, 0.141},
    {u"新宋体", &kSerif, 0.859, 0.141},
    {u"SimSun", &kSerif, 0.859, 0.141},
    {u"NSimSun", &kSerif, 0.859, 0.141},
    {u"仿宋", &kSerif, 0.859, 0.141},
    {u"楷体", &kSerif, 0.859, 0.141},
    {u"System", &kSerif, 0.859, 0.141},
    {u"MS Shell Dlg", &kSerif, 0.859, 0.141},
    {u"MS Shell Dlg 2", &kSerif, 0.859, 0.141},
    {u"MS Sans Serif", &kSerif, 0.859, 0.141},
    {u"Times New Roman", &kSerif, 0.891, 0.216},
    {u"黑体", &kSans, 0.859, 0.141},
    {u"SimHei", &kSans, 0.859, 0.141},
    {u"微软雅黑", &kSans, 1.058, 0.262},
    {u"Microsoft YaHei", &kSans, 1.058, 0.262},
    {u"Microsoft YaHei UI", &kSans, 1.058, 0.262},
    {u"Tahoma", &kSans, 1.000, 0.207},
    {u"Arial", &kSans, 0.905, 0.212},
    {u"Verdana", &kSans, 1.005, 0.210},
    {u"Segoe UI", &kSans, 1.079, 0.251},
    {u"Courier New", &kMono, 0.833, 0.300},
    {u"Marlett", &kSans, 0.859, 0.141, true},
};

const FaceEntry* FindFace(const QString& name)
{
    const QString trimmed = name.trimmed();
    for (const FaceEntry& entry : kFaces) {
        const QString candidate = QString::fromUtf16(entry.name.data(), static_cast<qsizetype>(entry.name.size()));
        if (trimmed.compare(candidate, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

QString FaceNameOf(const LOGFONTW& log)
{
    int length = 0;
    while (length < LF_FACESIZE && log.lfFaceName[length])
        ++length;
    return QString::fromUtf16(log.lfFaceName, length);
}

} // namespace

bool FontsAvailable() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

QString MappedFamily(const QString& faceName)
{
    if (const FaceEntry* entry = FindFace(faceName))
        return *entry->family;
    // No face at all is the desktop's default, the 宋体 look; any other name gets the sans face.
    return faceName.trimmed().isEmpty() ? kSerif : kSans;
}

FontFace MakeFontFace(const LOGFONTW& log)
{
    const QString faceName = FaceNameOf(log);
    const FaceEntry* entry = FindFace(faceName);

    QFont font(MappedFamily(faceName));
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    if (log.lfQuality == NONANTIALIASED_QUALITY)
        font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setKerning(false);  // GDI places characters by their own advances
    const int weight = log.lfWeight <= 0 ? FW_NORMAL : std::clamp<int>(log.lfWeight, 100, 900);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(log.lfItalic != 0);
    font.setUnderline(log.lfUnderline != 0);
    font.setStrikeOut(log.lfStrikeOut != 0);

    double ascentEm = 0;
    double descentEm = 0;
    if (entry) {
        ascentEm = entry->ascent;
        descentEm = entry->descent;
    } else if (!FontsAvailable()) {
        ascentEm = 0.88;
        descentEm = 0.12;
    } else {
        QFont probe(font);
        probe.setPixelSize(100);
        const QFontMetricsF metrics(probe);
        ascentEm = metrics.ascent() / 100.0;
        descentEm = metrics.descent() / 100.0;
    }
    const double cellEm = ascentEm + descentEm;

    int em = 0;
    int cell = 0;
    if (log.lfHeight < 0) {
        em = -log.lfHeight;
        cell = static_cast<int>(std::lround(em * cellEm));
    } else if (log.lfHeight > 0) {
        cell = log.lfHeight;
        em = std::max(1, static_cast<int>(std::lround(cell / cellEm)));
    } else {
        em = 12;
        cell = static_cast<int>(std::lround(em * cellEm));
    }
    font.setPixelSize(em);

    FontFace face;
    face.height = cell;
    face.ascent = static_cast<int>(std::lround(cell * ascentEm / cellEm));
    face.descent = cell - face.ascent;
    face.internalLeading = std::max(0, cell - em);
    face.symbols = entry && entry->symbols;

    if (!FontsAvailable()) {
        face.aveCharWidth = log.lfWidth > 0 ? log.lfWidth : std::max(1, em / 2);
        face.maxCharWidth = em;
        face.font = font;
        return face;
    }
    const QFontMetricsF metrics(font);
    const double naturalAverage = metrics.horizontalAdvance(QLatin1Char('x'));
    if (log.lfWidth > 0 && naturalAverage > 0) {
        font.setStretch(std::clamp(static_cast<int>(std::lround(log.lfWidth * 100.0 / naturalAverage)), 1, 4000));
        face.aveCharWidth = log.lfWidth;
    } else {
        face.aveCharWidth = std::max(1, static_cast<int>(std::lround(naturalAverage)));
    }
    face.maxCharWidth = std::max(em, static_cast<int>(std::ceil(QFontMetricsF(font).maxWidth())));
    face.font = font;
    return face;
}

} // namespace platform::ui::gdi
