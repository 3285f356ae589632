// Face mapping and metrics of the fonts.
#include "FontFace.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string_view>

namespace platform::ui::gdi {
namespace {

// Each desktop face maps to installed families, the first found standing for it
// (the others fill in its missing glyphs). The Song, Hei and Kai faces have ASCII
// glyphs of half their size (6 pixels at 12), which the screens' column widths
// count on; the families chosen measure so with Qt (docs/platform.md, "Fonts").
const QStringList kSong = {QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Sans Mono CJK SC")};
const QStringList kHei = {QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("WenQuanYi Zen Hei Mono")};
const QStringList kKai = {QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UMing CN"),
                          QStringLiteral("Noto Sans Mono CJK SC")};
const QStringList kSerif = {QStringLiteral("Noto Serif CJK SC")};
const QStringList kSans = {QStringLiteral("Noto Sans CJK SC")};
const QStringList kMono = {QStringLiteral("Noto Sans Mono CJK SC")};

// Ascent and descent of the desktop face in ems.
struct FaceEntry {
    std::u16string_view name;
    const QStringList* families;
    double ascent;
    double descent;
    bool symbols = false;
};

const FaceEntry kFaces[] = {
    {u"宋体", &kSong, 0.859, 0.141},
    {u"新宋体", &kSong, 0.859, 0.141},
    {u"SimSun", &kSong, 0.859, 0.141},
    {u"NSimSun", &kSong, 0.859, 0.141},
    {u"仿宋", &kSong, 0.859, 0.141},
    {u"仿宋_GB2312", &kSong, 0.859, 0.141},
    {u"FangSong", &kSong, 0.859, 0.141},
    {u"楷体", &kKai, 0.859, 0.141},
    {u"楷体_GB2312", &kKai, 0.859, 0.141},
    {u"KaiTi", &kKai, 0.859, 0.141},
    {u"KaiTi_GB2312", &kKai, 0.859, 0.141},
    {u"System", &kSong, 0.859, 0.141},
    {u"MS Shell Dlg", &kSong, 0.859, 0.141},
    {u"MS Shell Dlg 2", &kSong, 0.859, 0.141},
    {u"MS Sans Serif", &kSong, 0.859, 0.141},
    {u"Times New Roman", &kSerif, 0.891, 0.216},
    {u"黑体", &kHei, 0.859, 0.141},
    {u"SimHei", &kHei, 0.859, 0.141},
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

// No face at all is the desktop's default, the 宋体 look, with its metrics.
const FaceEntry* FindFace(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return &kFaces[0];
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

// A face the table does not know gets the sans face.
const QStringList& FamiliesOf(const QString& faceName)
{
    const FaceEntry* entry = FindFace(faceName);
    return entry ? *entry->families : kSans;
}

// The families in their order, the first installed one first.
QStringList Installed(const QStringList& families)
{
    if (families.size() < 2 || !FontsAvailable())
        return families;
    static std::mutex guard;
    static std::map<const QStringList*, QStringList> resolved;
    const std::lock_guard<std::mutex> lock(guard);
    auto it = resolved.find(&families);
    if (it != resolved.end())
        return it->second;
    QStringList ordered = families;
    const auto found = std::find_if(families.begin(), families.end(),
                                    [](const QString& family) { return QFontDatabase::hasFamily(family); });
    if (found != families.end() && found != families.begin()) {
        ordered.removeAll(*found);
        ordered.prepend(*found);
    }
    return resolved.emplace(&families, ordered).first->second;
}

} // namespace

bool FontsAvailable() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

QString MappedFamily(const QString& faceName)
{
    return Installed(FamiliesOf(faceName)).front();
}

FontFace MakeFontFace(const LOGFONTW& log)
{
    const QString faceName = FaceNameOf(log);
    const FaceEntry* entry = FindFace(faceName);

    QFont font;
    font.setFamilies(Installed(FamiliesOf(faceName)));
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    if (log.lfQuality == NONANTIALIASED_QUALITY)
        font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setKerning(false);  // GDI places characters by their own advances
    const int weight = log.lfWeight <= 0 ? FW_NORMAL : std::clamp<int>(log.lfWeight, 100, 900);
    font.setWeight(QFont::Weight(weight));
    // 宋体, 黑体 and 楷体 have no bold on the desktop: it is simulated, each character a pixel wider.
    const bool boldless = entry && (entry->families == &kSong || entry->families == &kHei || entry->families == &kKai);
    if (boldless && weight >= FW_SEMIBOLD)
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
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
    // The desktop draws 宋体 up to 16 pixels from its bitmaps, in crisp one-pixel strokes; its
    // stand-in, pale when smoothed at those sizes, is drawn the same way unless smoothing is asked for.
    const bool smoothAsked = log.lfQuality == ANTIALIASED_QUALITY || log.lfQuality == CLEARTYPE_QUALITY;
    if (entry && entry->families == &kSong && em <= 16 && !smoothAsked && font.families().front() == kSong.front())
        font.setStyleStrategy(QFont::NoAntialias);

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
