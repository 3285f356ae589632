// Checks of the money reports' templates in Bin, beside those of ShippedKinds.h:
// each sum under its column, and the designer's sample values matching the lists
// and printing whole in their boxes (the first page of each to the shots).
#pragma once

#include "NotePainter.h"
#include "ShippedKinds.h"

#include <QDir>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <vector>

namespace shippedkinds {

struct Sum {
    const char* column;
    const char* sum;
};

struct MoneyKind {
    Kind kind;
    std::vector<Sum> sums;
};

inline NoteTemplate Open(const Kind& k)
{
    NoteTemplate t;
    EXPECT_TRUE(ReadNoteTemplate(TemplatePath("NoteFiles", k), t)) << k.file;
    return t;
}

// Code to citation name, and back.
struct Names {
    QHash<QString, QString> byCode, byName;
};

inline Names NamesOf(const Kind& k)
{
    const QStringList codes = Citation(k, "FCode"), names = Citation(k, "FCitationName");
    Names out;
    for (qsizetype i = 0; i < codes.size() && i < names.size(); ++i) {
        QString name = names[i];
        name.remove(u'@');
        out.byCode.insert(codes[i], name);
        out.byName.insert(name, codes[i]);
    }
    return out;
}

inline const NoteObject* FieldObject(const NoteTemplate& t, const QString& name, NoteArea area)
{
    for (const NoteObject& o : t.objects)
        if (o.type == NOTE_TYPE_ACTIVE_TEXT && o.area == area && o.field == name)
            return &o;
    return nullptr;
}

// A sum prints in the totals row under the lines, in its column's place.
inline void ExpectSumsUnderTheirColumns(const MoneyKind& k)
{
    SCOPED_TRACE(k.kind.noteType);
    const NoteTemplate t = Open(k.kind);
    const Names names = NamesOf(k.kind);
    const int linesEnd = t.detail.top + t.detail.rowsPerPage * t.detail.rowHeight;
    for (const Sum& s : k.sums) {
        SCOPED_TRACE(s.sum);
        const NoteObject* column = FieldObject(t, names.byCode.value(s.column), NoteArea::Detail);
        const NoteObject* sum = FieldObject(t, names.byCode.value(s.sum), NoteArea::Page);
        ASSERT_NE(column, nullptr);
        ASSERT_NE(sum, nullptr);
        EXPECT_EQ(sum->x, column->x);
        EXPECT_EQ(sum->width, column->width);
        EXPECT_GE(sum->y, linesEnd);
        EXPECT_LT(sum->y, linesEnd + t.detail.rowHeight);
    }
}

// The designer's sample values: one per listed code, in the rows the list says and of
// a type that matches its amount flag; fed to the template they print whole (the
// money ones as the designer writes them, with the currency sign), as do its captions.
// The first page of each goes to the shots for a look.
inline void ExpectSampleValuesPrintWhole(const MoneyKind& mk)
{
    const QString file = kBin + QStringLiteral("/PrintSetFiles/SystemPrintTestData.ini");
    const Kind& k = mk.kind;
    SCOPED_TRACE(k.noteType);
    const QString type = QString::fromUtf8(k.noteType);
    const QStringList keys = Profile(file, type, "KeySet").split(u',');
    const QStringList rows = Profile(file, type, "EntryNoSet").split(u',');
    const QStringList types = Profile(file, type, "KeywordTypeSet").split(u',');
    ASSERT_EQ(keys.size(), rows.size());
    ASSERT_EQ(keys.size(), types.size());
    const QStringList codes = Citation(k, "FCode"), entry = Citation(k, "FInEntry"), money = Citation(k, "FIsMoney");
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()), QSet<QString>(codes.begin(), codes.end()));

    QHash<QString, QString> sample; // code to what the designer prints
    for (qsizetype i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(qUtf8Printable(keys[i]));
        const qsizetype at = codes.indexOf(keys[i]);
        ASSERT_GE(at, 0);
        EXPECT_EQ(rows[i] != u"-1", entry[at] == u"1");
        EXPECT_EQ(types[i] == u"varMoneyfloat", money[at] == u"1");
        const QString value = Profile(file, type, qUtf8Printable(keys[i]));
        EXPECT_FALSE(value.isEmpty());
        sample.insert(keys[i],
                      types[i] == u"varMoneyfloat" ? QStringLiteral("¥%1").arg(value.toDouble(), 0, 'f', 2) : value);
    }

    const NoteTemplate t = Open(k);
    const Names names = NamesOf(k);
    NoteJob job;
    job.entries = {2};
    job.orientation = t.paper.orientation;
    const NoteFieldFeed feed = [&](const QString& field, int, QString& answer) {
        QString name = field;
        name.remove(u'@');
        answer = sample.value(names.byName.value(name), answer);
    };
    const std::vector<NotePage> pages = Paginate(t, job, feed);
    ASSERT_EQ(pages.size(), 1u);
    QSet<QString> printed;
    for (const NotePlaced& item : pages[0].items) {
        if (item.text.isEmpty() || item.object->type == NOTE_TYPE_TABLE)
            continue;
        printed.insert(item.text);
        const QFontMetrics metrics(NoteQtFont(item.object->font, 1.0, true));
        EXPECT_LE(metrics.horizontalAdvance(item.text), item.width) << qUtf8Printable(item.text);
    }
    for (const QString& code : codes)
        EXPECT_TRUE(printed.contains(sample.value(code))) << qUtf8Printable(code) << " is not printed";

    const double scale = 0.4; // device pixels per 0.1 mm
    const QSizeF paper = PaperSize(t, job);
    QImage shot(qRound(paper.width() * scale), qRound(paper.height() * scale), QImage::Format_RGB32);
    shot.fill(Qt::white);
    QPainter painter(&shot);
    NotePaintOptions options;
    options.toDevice = QTransform::fromScale(scale, scale);
    options.paper = paper;
    options.printer = true;
    PaintNotePage(painter, t, pages[0], options);
    painter.end();
    QDir().mkpath(QStringLiteral(OXA_SHOTS_DIR));
    shot.save(QStringLiteral(OXA_SHOTS_DIR "/%1.png").arg(QString::fromLatin1(k.file).chopped(4)));
}

// The ids of the template centre's list, in its order.
inline QStringList TemplateCentreIds()
{
    QFile list(kBin + QStringLiteral("/SysCfg/NoteTypeName.xml"));
    EXPECT_TRUE(list.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(list.readAll());
    QStringList ids;
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral("<ItemID>([^<]*)</ItemID>")).globalMatch(xml))
        ids << m.captured(1);
    return ids;
}

// No two kinds of the template centre share an id.
inline void ExpectTemplateCentreIdsUnique()
{
    const QStringList ids = TemplateCentreIds();
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size()) << qUtf8Printable(ids.join(u','));
}

} // namespace shippedkinds
