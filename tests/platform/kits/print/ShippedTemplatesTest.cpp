// The bill templates and settings files laid out in Bin: every template opens,
// cites only fields its note type lists, and each field sits where the feed
// asks for it (entry fields in the rows, the others once a page).
#include "NoteLayout.h"

#include <platform/Profile.h>

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>

using namespace platform::kits::print;

namespace {

// OXA_BIN_DIR must expand to a string literal, because QStringLiteral builds the string at compile
// time.
const QString kBin = QStringLiteral(OXA_BIN_DIR);

// Reads one key of an ini section; a missing key comes back as an empty string, the default handed
// to the call.
QString Profile(const QString& file, const QString& section, const QString& key, int room)
{
    // room counts characters without the terminator, so the buffer is one longer. A value longer
    // than room is cut to fit, which can show up in Citations as lists of unequal size.
    std::vector<char16_t> buffer(static_cast<std::size_t>(room) + 1, 0);
    GetPrivateProfileStringW(reinterpret_cast<const char16_t*>(section.utf16()),
                             reinterpret_cast<const char16_t*>(key.utf16()), u"", buffer.data(),
                             static_cast<DWORD>(buffer.size()), reinterpret_cast<const char16_t*>(file.utf16()));
    return QString::fromUtf16(buffer.data());
}

QString SettingsFile(const QString& noteType)
{
    return kBin + QStringLiteral("/PrintSetFiles/") + noteType + ".ini";
}

// What the parallel lists say at one index; the citation name at that index is the key in the hash
// Citations returns.
struct Citation {
    QString code;
    bool inEntry = false;
    bool isMoney = false;
};

// Citation name (without "@") to its row of the lists, read with the room the designer gives them.
QHash<QString, Citation> Citations(const QString& noteType)
{
    const QString file = SettingsFile(noteType);
    // split keeps empty parts, so a blank value still holds its place and the four lists stay
    // aligned by index. A missing key gives a list of one empty string, not an empty list.
    const auto list = [&](const char* key, int room) {
        return Profile(file, QStringLiteral("NoteCitation"), QString::fromLatin1(key), room).split(u'|');
    };
    const QStringList codes = list("FCode", 2027), names = list("FCitationName", 2047);
    const QStringList entry = list("FInEntry", 2047), money = list("FIsMoney", 2047);
    EXPECT_EQ(codes.size(), names.size());
    EXPECT_EQ(codes.size(), entry.size());
    EXPECT_EQ(codes.size(), money.size());
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), codes.size()) << "a code listed twice";
    QHash<QString, Citation> out;
    // The size checks above don't stop the function, so the loop ends at the shortest list to keep
    // every index in range.
    for (qsizetype i = 0; i < codes.size() && i < names.size() && i < entry.size() && i < money.size(); ++i) {
        QString name = names[i];
        name.remove(u'@');
        // A name that occurs twice keeps its later row, since insert replaces the value.
        out.insert(name, {codes[i], entry[i].toInt() != 0, money[i] == u"1"});
    }
    return out;
}

// Pairs each template with the note type whose settings describe it. Templates of one type share a
// citation list: 销售单 is checked against four files, 进货单 against three.
const struct Shipped {
    const char* file;
    const char* noteType;
} kShipped[] = {
    {"NoteFiles/SaleBill.ndf", "销售单"},         {"NoteFiles/PurBill.ndf", "进货单"},
    {"BackupNoteFiles/SaleBill.ndf", "销售单"},   {"BackupNoteFiles/PurBill.ndf", "进货单"},
    {"ProdcodeNoteFiles/SaleBill.ndf", "销售单"}, {"ProdcodeNoteFiles/PurBill.ndf", "进货单"},
    {"SamllNoteFiles/SaleBill.ndf", "销售单"},
};

// Uses EXPECT because ASSERT can't be used in a function that returns a value. After a failed read
// the caller still goes on with t.
NoteTemplate Open(const char* file)
{
    NoteTemplate t;
    EXPECT_TRUE(ReadNoteTemplate(kBin + u'/' + QString::fromUtf8(file), t)) << file;
    return t;
}

TEST(ShippedTemplates, OpenAndCiteOnlyListedFieldsWhereTheFeedAsksForThem)
{
    for (const Shipped& s : kShipped) {
        SCOPED_TRACE(s.file);
        const NoteTemplate t = Open(s.file);
        const QHash<QString, Citation> citations = Citations(QString::fromUtf8(s.noteType));
        int fields = 0;
        for (const NoteObject& o : t.objects) {
            if (o.type != NOTE_TYPE_ACTIVE_TEXT)
                continue;
            ++fields;
            QString name = o.field;
            name.remove(u'@');
            // Must come before the lookup below: on a const hash, an absent name would give a
            // default Citation and pass for a field outside the rows.
            ASSERT_TRUE(citations.contains(name)) << qUtf8Printable(name);
            EXPECT_EQ(citations[name].inEntry, o.area == NoteArea::Detail) << qUtf8Printable(name);
        }
        // Without this, a template that read back with no active text would pass the loop
        // unchecked.
        EXPECT_GT(fields, 10);
    }
}

TEST(ShippedTemplates, BillsHoldEighteenLinesTotalsInWordsAndTheCodeColumnWhereAsked)
{
    // Compares the whole field text, without removing "@" as the test above does.
    const auto cites = [](const NoteTemplate& t, const char* name) {
        return std::any_of(t.objects.begin(), t.objects.end(),
                           [&](const NoteObject& o) { return o.field == QString::fromUtf8(name); });
    };
    for (const Shipped& s : kShipped) {
        SCOPED_TRACE(s.file);
        const NoteTemplate t = Open(s.file);
        EXPECT_EQ(t.detail.rowsPerPage, 18);
        for (const char* name : {"序号", "货品名称", "单位", "数量", "单价", "金额", "货品备注", "单据编号", "单据日期",
                                 "店铺名称", "合计金额", "合计金额大写"}) {
            // The names left out of the receipt must really be absent: the comparison below fails
            // when a template cites one of them there, just as it fails when another template
            // lacks it.
            const bool receiptLacks = QByteArray(s.file).startsWith("Samll") &&
                                      QSet<QString>{"序号", "单位", "货品备注"}.contains(QString::fromUtf8(name));
            EXPECT_EQ(cites(t, name), !receiptLacks) << name;
        }
        EXPECT_EQ(cites(t, "货品代码"), QByteArray(s.file).startsWith("Prodcode"));
        EXPECT_EQ(cites(t, "客户名称"), QByteArray(s.noteType) == "销售单");
        EXPECT_EQ(cites(t, "供应商名称"), QByteArray(s.noteType) == "进货单");
    }
    EXPECT_EQ(Open("SamllNoteFiles/SaleBill.ndf").paper.width, 800);

    // 25 lines at 18 a page make two pages; nothing lies beyond the turned paper.
    const NoteTemplate bill = Open("NoteFiles/SaleBill.ndf");
    NoteJob job;
    // Page one takes 18 of the 25 lines, so pages[1], checked below, carries the remaining 7.
    job.entries = {25};
    // Paginate and PaperSize get the same job, so the positions and the bounds refer to the same
    // orientation.
    job.orientation = bill.paper.orientation;
    const std::vector<NotePage> pages = Paginate(bill, job, {});
    ASSERT_EQ(pages.size(), 2u);
    const QSizeF paper = PaperSize(bill, job);
    for (const NotePlaced& item : pages[1].items) {
        EXPECT_LE(item.x + item.width, paper.width() - bill.paper.marginRight);
        EXPECT_LE(item.y + item.height, paper.height() - bill.paper.marginBottom);
    }
}

TEST(ShippedTemplates, SampleDataMatchesTheCitationLists)
{
    const QString file = kBin + QStringLiteral("/PrintSetFiles/SystemPrintTestData.ini");
    for (const QString& type : {QStringLiteral("销售单"), QStringLiteral("进货单")}) {
        SCOPED_TRACE(qUtf8Printable(type));
        const QStringList keys = Profile(file, type, QStringLiteral("KeySet"), 1023).split(u',');
        const QStringList rows = Profile(file, type, QStringLiteral("EntryNoSet"), 1023).split(u',');
        const QStringList types = Profile(file, type, QStringLiteral("KeywordTypeSet"), 1023).split(u',');
        ASSERT_EQ(keys.size(), rows.size());
        ASSERT_EQ(keys.size(), types.size());
        // Citations is keyed by name but KeySet holds codes, so the rows are keyed again by code.
        QHash<QString, Citation> byCode;
        for (const Citation& c : Citations(type))
            byCode.insert(c.code, c);
        EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()), QSet<QString>(byCode.keyBegin(), byCode.keyEnd()));
        for (qsizetype i = 0; i < keys.size(); ++i) {
            SCOPED_TRACE(qUtf8Printable(keys[i]));
            const Citation c = byCode.value(keys[i]);
            // "-1" marks a value given once a page. For example, a key with "-1" here needs 0 in
            // FInEntry, and any other entry needs a nonzero value.
            EXPECT_EQ(rows[i] != u"-1", c.inEntry);
            const bool numberType = types[i] == u"varMoneyfloat" || types[i] == u"varPricefloat";
            EXPECT_EQ(numberType, c.isMoney);
            // Each key of KeySet is also a key of the same section, holding its sample value.
            EXPECT_FALSE(Profile(file, type, keys[i], 254).isEmpty());
        }
        // The settings start a bill at 18 lines, one copy, no shift.
        EXPECT_EQ(Profile(SettingsFile(type), QStringLiteral("NoteType"), QStringLiteral("FEntrysPerNote"), 255),
                  QStringLiteral("18"));
        // Six pieces mean exactly five separators; empty pieces count too.
        EXPECT_EQ(Profile(SettingsFile(type), QStringLiteral("NoteType"), QStringLiteral("OtherPrintSet"), 1023)
                      .split(u'|')
                      .size(),
                  6);
    }
}

} // namespace
