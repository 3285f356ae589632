// The stock reports' and the product list's templates in Bin: each places
// every variable its screen hands over, each where the feed asks for it, and
// a long list still lies within the paper.
#include "NoteLayout.h"

#include <platform/Profile.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QStringList>

using namespace platform::kits::print;

namespace {

const QString kBin = QStringLiteral(OXA_BIN_DIR);

QString Profile(const QString& file, const char* section, const char* key)
{
    char16_t buffer[2048] = {};
    const QString s = QString::fromLatin1(section), k = QString::fromLatin1(key);
    GetPrivateProfileStringW(reinterpret_cast<const char16_t*>(s.utf16()), reinterpret_cast<const char16_t*>(k.utf16()),
                             u"", buffer, 2048, reinterpret_cast<const char16_t*>(file.utf16()));
    return QString::fromUtf16(buffer);
}

struct Kind {
    const char* file;
    const char* noteType;
    QStringList single; // row -1
    QStringList rows;   // detail rows
    int rowsPerPage;
};

const QStringList kStore = {"StoreName", "StoreAddr", "StoreLink"};

const Kind kKinds[] = {
    {"CostList.ndf",
     "库存统计报告",
     kStore + QStringList{"BillSdt", "BillEdt", "SumPreAmount", "SumPreCount", "SumInAmount", "SumInCount",
                          "SumOutAmount", "SumOutCount", "SumLastAmount", "SumLastCount"},
     {"RowNo", "ProductName", "ProductCode", "UnitName", "PreAmount", "PreCount", "InAmount", "InCount", "OutAmount",
      "OutCount", "LastAmount", "LastCount"},
     18},
    {"CostListItem.ndf",
     "库存统计明细",
     kStore + QStringList{"BillSdt", "BillEdt", "ProductName", "SumInCount", "SumInAmount", "SumOutCount",
                          "SumOutAmount", "SumLastCount", "SumLastAmount"},
     {"RowNo", "BillType", "InCount", "InPrice", "InAmount", "OutCount", "OutPrice", "OutAmount", "BillDate",
      "CompanyName", "LastCount", "LastPrice", "LastAmount"},
     18},
    {"StockWarning.ndf",
     "库存预警报告",
     kStore,
     {"RowNo", "HighLimit", "LowLimit", "ProductCode", "ProductName", "UnitName", "CurCount", "Status", "WarningCount"},
     30},
    {"ProdStockBill.ndf",
     "货品库存",
     kStore,
     {"RowNo", "ProdName", "ProdCode", "ProdUnit", "ProdTypeName", "ProdStock", "ProdInprice", "ProdOutPrice",
      "ProdWholePrice"},
     30},
};

} // namespace

TEST(StockTemplates, EachPlacesEveryVariableOfItsScreenWhereTheFeedAsks)
{
    for (const Kind& k : kKinds) {
        const QString settings = kBin + QStringLiteral("/PrintSetFiles/") + QString::fromUtf8(k.noteType) + ".ini";
        const QStringList codes = Profile(settings, "NoteCitation", "FCode").split(u'|');
        const QStringList names = Profile(settings, "NoteCitation", "FCitationName").split(u'|');
        const QStringList entry = Profile(settings, "NoteCitation", "FInEntry").split(u'|');
        ASSERT_EQ(codes.size(), names.size()) << k.noteType;
        ASSERT_EQ(codes.size(), entry.size()) << k.noteType;
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << k.noteType << ": a name twice";
        EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()),
                  QSet<QString>(k.single.begin(), k.single.end()) + QSet<QString>(k.rows.begin(), k.rows.end()))
            << k.noteType << ": the list is the screen's variables";
        EXPECT_EQ(Profile(settings, "NoteType", "FEntrysPerNote").toInt(), k.rowsPerPage) << k.noteType;

        for (const char* folder : {"NoteFiles", "BackupNoteFiles"}) {
            const QString path = kBin + u'/' + QString::fromLatin1(folder) + u'/' + QString::fromLatin1(k.file);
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
}

TEST(StockTemplates, TheTemplateCentreListsTheFourKinds)
{
    QFile list(kBin + QStringLiteral("/SysCfg/NoteTypeName.xml"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(list.readAll());
    for (const Kind& k : kKinds) {
        const QString entry = QStringLiteral("<ItemName>%1</ItemName>").arg(QString::fromUtf8(k.noteType));
        const qsizetype at = xml.indexOf(entry);
        ASSERT_GE(at, 0) << k.noteType;
        const qsizetype end = xml.indexOf(QStringLiteral("</service>"), at);
        EXPECT_TRUE(xml.mid(at, end - at).contains(QStringLiteral("<ItemFileName>%1</ItemFileName>").arg(k.file)))
            << k.noteType;
    }
}
