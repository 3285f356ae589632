// Checks of the report templates notegen lays out in Bin: each places every
// variable its screen hands over, each where the feed asks for it (row values in
// the detail rows, the others once a page), a long list stays within the paper,
// and the template centre lists the kind with its file.
#pragma once

#include "NoteLayout.h"

#include <platform/Profile.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QStringList>

namespace shippedkinds {

using namespace platform::kits::print;

inline const QString kBin = QStringLiteral(OXA_BIN_DIR);
inline const QStringList kStore = {"StoreName", "StoreAddr", "StoreLink"};

struct Kind {
    const char* file;
    const char* noteType;
    QStringList single; // row -1
    QStringList rows;   // detail rows
    int rowsPerPage;
};

inline QString Profile(const QString& file, const QString& section, const char* key)
{
    char16_t buffer[2048] = {};
    const QString k = QString::fromLatin1(key);
    GetPrivateProfileStringW(reinterpret_cast<const char16_t*>(section.utf16()),
                             reinterpret_cast<const char16_t*>(k.utf16()), u"", buffer, 2048,
                             reinterpret_cast<const char16_t*>(file.utf16()));
    return QString::fromUtf16(buffer);
}

inline QString SettingsFile(const Kind& k)
{
    return kBin + QStringLiteral("/PrintSetFiles/") + QString::fromUtf8(k.noteType) + ".ini";
}

inline QStringList Citation(const Kind& k, const char* key)
{
    return Profile(SettingsFile(k), QStringLiteral("NoteCitation"), key).split(u'|');
}

inline QString TemplatePath(const char* folder, const Kind& k)
{
    return kBin + u'/' + QString::fromLatin1(folder) + u'/' + QString::fromLatin1(k.file);
}

// The citation list is the screen's variables, the template in both folders cites
// each where the feed asks for it, and two pages of rows lie within the margins.
inline void ExpectPlacesEveryVariableWhereTheFeedAsks(const Kind& k)
{
    SCOPED_TRACE(k.noteType);
    const QStringList codes = Citation(k, "FCode"), names = Citation(k, "FCitationName");
    const QStringList entry = Citation(k, "FInEntry");
    ASSERT_EQ(codes.size(), names.size());
    ASSERT_EQ(codes.size(), entry.size());
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << "a name twice";
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()),
              QSet<QString>(k.single.begin(), k.single.end()) + QSet<QString>(k.rows.begin(), k.rows.end()))
        << "the list is the screen's variables";
    EXPECT_EQ(Profile(SettingsFile(k), QStringLiteral("NoteType"), "FEntrysPerNote").toInt(), k.rowsPerPage);

    for (const char* folder : {"NoteFiles", "BackupNoteFiles"}) {
        const QString path = TemplatePath(folder, k);
        SCOPED_TRACE(qUtf8Printable(path));
        NoteTemplate t;
        ASSERT_TRUE(ReadNoteTemplate(path, t));
        EXPECT_EQ(t.detail.rowsPerPage, k.rowsPerPage);
        QSet<QString> single, rows;
        for (const NoteObject& o : t.objects) {
            if (o.type != NOTE_TYPE_ACTIVE_TEXT)
                continue;
            QString name = o.field;
            name.remove(u'@');
            const qsizetype at = names.indexOf(name);
            ASSERT_GE(at, 0) << "cites a name its list lacks: " << qUtf8Printable(name);
            const bool inRows = o.area == NoteArea::Detail;
            EXPECT_EQ(entry[at] == u"1", inRows) << qUtf8Printable(codes[at]);
            (inRows ? rows : single).insert(codes[at]);
        }
        EXPECT_EQ(single, QSet<QString>(k.single.begin(), k.single.end()));
        EXPECT_EQ(rows, QSet<QString>(k.rows.begin(), k.rows.end()));

        // Two pages of rows: everything on them lies within the margins.
        NoteJob job;
        job.entries = {k.rowsPerPage + 3};
        job.orientation = t.paper.orientation;
        const std::vector<NotePage> pages = Paginate(t, job, {});
        ASSERT_EQ(pages.size(), 2u);
        const QSizeF paper = PaperSize(t, job);
        for (const NotePage& page : pages)
            for (const NotePlaced& item : page.items) {
                EXPECT_GE(item.x, t.paper.marginLeft);
                EXPECT_LE(item.x + item.width, paper.width() - t.paper.marginRight) << qUtf8Printable(item.text);
                EXPECT_LE(item.y + item.height, paper.height() - t.paper.marginBottom) << qUtf8Printable(item.text);
            }
    }
}

inline void ExpectListedInTheTemplateCentre(const Kind& k)
{
    QFile list(kBin + QStringLiteral("/SysCfg/NoteTypeName.xml"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(list.readAll());
    const QString entry = QStringLiteral("<ItemName>%1</ItemName>").arg(QString::fromUtf8(k.noteType));
    const qsizetype at = xml.indexOf(entry);
    ASSERT_GE(at, 0) << k.noteType;
    const qsizetype end = xml.indexOf(QStringLiteral("</service>"), at);
    EXPECT_TRUE(xml.mid(at, end - at).contains(QStringLiteral("<ItemFileName>%1</ItemFileName>").arg(k.file)))
        << k.noteType;
}

} // namespace shippedkinds
