// Bills printed through the designer onto the kit's PDF printer and read back:
// the shipped templates and settings files with a screen's feed, as the bill
// screens print them.
#include "PrintTestSupport.h"

#include "client/MVGetJsonData.h"
#include "print/PrintAlternatives.h"
#include "print/PrintDlg.h"

#include "NoteSetupBlob.h"
#include "NoteTemplate.h"

#include <platform/MoneyWords.h>
#include <platform/QtText.h>

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {

using namespace print_test;
namespace kit = platform::kits::print;

const QString kBin = QStringLiteral(OXA_BIN_DIR);

// Runs a command line tool and answers what it printed to standard output. If it cannot be started
// or takes longer than 30 seconds the answer is empty, and the checks on the text fail instead of
// the test hanging.
QString Run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The layout option keeps words at their places on the page, and the last dash sends the text to
// standard output. Pages are parted by form feeds.
QString PdfText(const QString& path)
{
    return Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

// Looks for the line that starts with the key and a colon. The colon matters: Page size and Pages
// begin alike.
QString PdfInfo(const QString& path, const QString& key)
{
    for (const QString& line : Run(QStringLiteral("pdfinfo"), {path}).split(u'\n'))
        if (line.startsWith(key + u':'))
            return line.mid(key.size() + 1).trimmed();
    return {};
}

int PdfPages(const QString& path)
{
    const QString pages = PdfInfo(path, QStringLiteral("Pages"));
    // A missing or unreadable file gives -1, which no expected page count can match.
    return pages.isEmpty() ? -1 : pages.toInt();
}

// "226.77 x 510.24 pts": the first page's width and height in millimetres, rounded.
std::pair<int, int> PdfPageMm(const QString& path)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("([\\d.]+) x ([\\d.]+) pts"))
                                          .match(PdfInfo(path, QStringLiteral("Page size")));
    // Without a size line the answer is 0 by 0, which matches no paper.
    if (!m.hasMatch())
        return {};
    // A point is 1/72 inch and an inch 25.4 mm, so 226.77 points give 80 and 510.24 points give
    // 180. Rounding takes up the small loss in the printed figures.
    const auto mm = [](const QString& pts) { return qRound(pts.toDouble() * 25.4 / 72.0); };
    return {mm(m.captured(1)), mm(m.captured(2))};
}

struct Line {
    QString product;
    double count, price;
};

// What the sales bill screen hands the designer with the currency-symbol option on:
// the shop and partner once, one row per line, the totals in figures and words.
struct BillFeed {
    PrintVariableMap vars;
    double total = 0;
    CString totalWords;
};

// The feed carries numbers as text with two decimals, so a count of 2 goes in as 2.00. How it
// looks on paper is settled later by its type.
CString Num(double value)
{
    CString text;
    text.Format(u"%.2f", value);
    return text;
}

// Builds the variables in the same row|code form the designer looks up: row -1 for the header and
// the totals, rows from 1 for the lines. The totals go in after the loop, when they are complete.
BillFeed MakeFeed(const CString& partner, const std::vector<Line>& lines)
{
    BillFeed feed;
    auto put = [&](const CString& row, const char16_t* code, const CString& value, const char16_t* type) {
        CMVGetJsonData::SetPrintVariable(row, code, value, type, feed.vars);
    };
    put(u"-1", u"StoreName", u"好又多便利店", u"varchar");
    put(u"-1", u"StoreAddr", u"杭州市西湖区文三路100号", u"varchar");
    put(u"-1", u"CompanyName", partner, u"varchar");
    put(u"-1", u"BillDate", u"2024-05-01", u"varchar");
    put(u"-1", u"BillCode", u"XS20240501001", u"varchar");
    double count = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        CString row;
        row.Format(u"%d", static_cast<int>(i + 1));
        const double amount = lines[i].count * lines[i].price;
        put(row, u"RowNo", row, u"varchar");
        put(row, u"ProductName", FromQString(lines[i].product), u"varchar");
        put(row, u"UnitName", u"个", u"varchar");
        // The type decides the look: price and money get the currency symbol, a count does not.
        put(row, u"ItemCount", Num(lines[i].count), u"varCountfloat");
        put(row, u"Price", Num(lines[i].price), u"varPricefloat");
        put(row, u"Amount", Num(amount), u"varMoneyfloat");
        count += lines[i].count;
        // The sum is kept unrounded and turned into text only once, after the last line.
        feed.total += amount;
    }
    feed.totalWords = platform::CapitalMoneyWords(feed.total);
    put(u"-1", u"BillAmount", Num(feed.total), u"varMoneyfloat");
    put(u"-1", u"BillAmountRMB", feed.totalWords, u"varchar");
    put(u"-1", u"Count", Num(count), u"varCountfloat");
    return feed;
}

std::vector<Line> ThreeLines()
{
    // The amounts are 3.00, 13.50 and 12.80, together 29.30. The tests look for these figures, so
    // a changed price has to be followed there.
    return {{QStringLiteral("农夫山泉550ml"), 2, 1.5},
            {QStringLiteral("康师傅红烧牛肉面"), 3, 4.5},
            {QStringLiteral("德芙巧克力"), 1, 12.8}};
}

std::vector<Line> ManyLines(int n)
{
    std::vector<Line> lines;
    // The number is padded to two digits, 货品01号 to 货品25号, so the name of one line is never part of
    // another's.
    for (int i = 1; i <= n; ++i)
        lines.push_back({QStringLiteral("货品%1号").arg(i, 2, 10, QLatin1Char('0')), 1, 2.0});
    return lines;
}

// Works on copies of the shipped folders in the test's own directory, sends the output to a PDF
// file there and counts the dialogs the kit wants to open. Tests may therefore change and save
// templates freely.
class PrintPdf : public WorkFolder {
  protected:
    void SetUp() override
    {
        WorkFolder::SetUp();
        for (const char* folder :
             {"NoteFiles", "BackupNoteFiles", "ProdcodeNoteFiles", "SamllNoteFiles", "PrintSetFiles"})
            ASSERT_TRUE(CopyFolder(kBin + u'/' + QLatin1String(folder), m_dir.filePath(QLatin1String(folder))))
                << folder;
        // The hook answers in place of a dialog that nobody could close. It holds a pointer to
        // this fixture, so TearDown must take it out before the fixture is gone.
        kit::SetDialogHook([this](QDialog*) {
            ++m_dialogs;
            return 0;
        });
        m_pdf = m_dir.filePath(QStringLiteral("out.pdf"));
        kit::SetPdfOutputPath(FromQString(m_pdf));
    }
    void TearDown() override
    {
        // Hook and output path belong to the kit and not to the fixture; left in place they would
        // reach into the next test.
        kit::SetDialogHook({});
        kit::SetPdfOutputPath(CString());
        WorkFolder::TearDown();
    }

    // Copies the files of one folder without its subfolders. The target folder must exist already.
    // Finding no file counts as failure, so a wrong source path is noticed in SetUp.
    static bool CopyFolder(const QString& from, const QString& to)
    {
        QDirIterator it(from, QDir::Files);
        int copied = 0;
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = to + u'/' + QFileInfo(file).fileName();
            // QFile::copy does not overwrite, so a file already there has to be removed first.
            QFile::remove(target);
            if (!QFile::copy(file, target))
                return false;
            // A copy takes over the permissions of its source. If the shipped files are read-only,
            // the tests could not write their templates without this.
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
            ++copied;
        }
        return copied > 0;
    }

    // The shipped set-up leaves the printer to the system; a test never reaches a
    // printer of the machine, so the copy names the kit's PDF printer.
    void UsePdfPrinter(const CString& relative)
    {
        const QString path = QString::fromStdString(Native(relative));
        kit::NoteTemplate t;
        ASSERT_TRUE(kit::ReadNoteTemplate(path, t));
        // The set-up is decoded, given another printer name and encoded again, so paper and
        // orientation stay as the template has them.
        kit::NoteSetup setup;
        kit::DecodeNoteSetup(t.printSetup, setup);
        setup.printer = QString::fromUtf16(NOTE_PDF_PRINTER);
        t.printSetup = kit::EncodeNoteSetup(setup);
        ASSERT_TRUE(kit::WriteNoteTemplate(path, t));
    }

    // Runs the designer as a bill screen does and answers the PDF's text.
    QString PrintBill(const CString& noteType, const CString& file, const BillFeed& feed, int entries)
    {
        CPrintDlg dlg;
        dlg.m_workPath = m_work;
        dlg.m_noteTypeName = noteType;
        dlg.m_noteFileName = file;
        dlg.m_title = noteType + u"打印";
        dlg.m_startMode = 2;
        // The number of bill lines is handed over on its own and must fit the rows in the feed.
        dlg.m_entryCount = entries;
        dlg.m_copies = 1;
        dlg.m_printVars = feed.vars;
        // A printed bill closes the designer with IDCANCEL as well, so this code does not mean
        // that printing failed.
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        return PdfText(m_pdf);
    }

    QString m_pdf;
    int m_dialogs = 0;
};

QString Q(const CString& s)
{
    return ToQString(s);
}

TEST_F(PrintPdf, SalesBillPrintsTheScreensFeed)
{
    // The template has to name the PDF printer before the designer opens it.
    UsePdfPrinter(u"\\NoteFiles\\SaleBill.ndf");
    const BillFeed feed = MakeFeed(u"张三商贸", ThreeLines());
    const QString text = PrintBill(u"销售单", u"SaleBill.ndf", feed, 3);
    ASSERT_FALSE(text.isEmpty()) << "no PDF";
    EXPECT_EQ(PdfPages(m_pdf), 1);
    // The shipped settings file holds a set-up: no printer set-up is asked first.
    EXPECT_EQ(m_dialogs, 0);
    // The text behind the check is built only when the check fails, so front is not called on an
    // empty list.
    EXPECT_TRUE(Boxes().empty()) << Q(Boxes().front().text).toStdString();
    for (const QString& part :
         {QStringLiteral("好又多便利店"), QStringLiteral("张三商贸"), QStringLiteral("农夫山泉550ml"),
          QStringLiteral("康师傅红烧牛肉面"), QStringLiteral("德芙巧克力"), QStringLiteral("¥1.50"),
          QStringLiteral("¥3.00"), QStringLiteral("¥13.50"), QStringLiteral("¥12.80"), QStringLiteral("¥29.30"),
          Q(feed.totalWords), QStringLiteral("XS20240501001")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(Q(feed.totalWords), QStringLiteral("贰拾玖元叁角"));
}

TEST_F(PrintPdf, TwentyFiveLinesMakeTwoPages)
{
    // The printer is set again in every test, because SetUp starts each one with fresh copies.
    UsePdfPrinter(u"\\NoteFiles\\SaleBill.ndf");
    const QString text = PrintBill(u"销售单", u"SaleBill.ndf", MakeFeed(u"张三商贸", ManyLines(25)), 25);
    EXPECT_EQ(PdfPages(m_pdf), 2);
    // Lines 1-18 on the first page, 19-25 on the second; the shop heads both.
    const QStringList pages = text.split(u'\f');
    // pdftotext ends every page with a form feed, so two pages split into three parts, the last
    // one empty. That is why this asks for at least two.
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("货品18号")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("货品19号")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("货品19号")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("货品25号")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("好又多便利店")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("第2页 共2页")));
}

TEST_F(PrintPdf, PurchaseBillPrintsTheScreensFeed)
{
    UsePdfPrinter(u"\\NoteFiles\\PurBill.ndf");
    const BillFeed feed = MakeFeed(u"宏达批发", ThreeLines());
    const QString text = PrintBill(u"进货单", u"PurBill.ndf", feed, 3);
    for (const QString& part : {QStringLiteral("进货单"), QStringLiteral("宏达批发"), QStringLiteral("德芙巧克力"),
                                QStringLiteral("¥13.50"), Q(feed.totalWords)})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(m_dialogs, 0);
}

// Each shipped note type starts ready: its settings file holds, within the
// designer's read, a set-up of ours for the paper its template is laid out on.
TEST_F(PrintPdf, ShippedSettingsHoldTheTemplatesSetup)
{
    struct Case {
        const char16_t* noteType;
        const char16_t* file;
    } const cases[] = {{u"销售单", u"\\NoteFiles\\SaleBill.ndf"}, {u"进货单", u"\\NoteFiles\\PurBill.ndf"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Q(c.noteType).toStdString());
        // The set-up is stored as text, one decimal number per byte with bars between them: the
        // bytes 1 and 255 would read 1|255.
        const CString text = print::ReadPrintSetupText(SettingsFile(c.noteType));
        ASSERT_FALSE(text.IsEmpty());
        NoteBytes bytes;
        for (const QString& item : Q(text).split(u'|')) {
            bool ok = false;
            const uint value = item.toUInt(&ok);
            // The range is checked before the cast, which would otherwise turn 256 into 0 without
            // a sign.
            ASSERT_TRUE(ok && value < 256) << item.toStdString();
            bytes.push_back(static_cast<std::uint8_t>(value));
        }
        kit::NoteSetup fromSettings;
        ASSERT_TRUE(kit::DecodeNoteSetup(bytes, fromSettings));
        kit::NoteTemplate t;
        ASSERT_TRUE(kit::ReadNoteTemplate(QString::fromStdString(Native(c.file)), t));
        EXPECT_EQ(fromSettings, kit::TemplateSetup(t));
        // Stricter than the line before: the settings file must hold the template's set-up byte
        // for byte, not just one that decodes to the same values.
        EXPECT_EQ(t.printSetup, bytes);
        EXPECT_TRUE(fromSettings.printer.isEmpty()); // the system's printer, whichever it is
        EXPECT_EQ(fromSettings.orientation, NOTE_LANDSCAPE);
    }
}

// The 80 mm receipt chosen for the sales bill prints on its roll as laid out,
// though the note type's settings turn its bills sideways; going back to the
// standard bill turns the A4 sheet again.
TEST_F(PrintPdf, ReceiptKeepsItsRollAndOrientation)
{
    UsePdfPrinter(u"\\NoteFiles\\SaleBill.ndf");
    // The receipt is a template of its own in another folder and needs the PDF printer too, since
    // the command below switches to it.
    UsePdfPrinter(u"\\SamllNoteFiles\\SaleBill.ndf");
    // Width first, then height, in millimetres, as PdfPageMm answers them.
    const std::pair<int, int> a4Landscape(297, 210), roll(80, 180);
    {
        CPrintDlg dlg;
        dlg.m_workPath = m_work;
        dlg.m_noteTypeName = u"销售单";
        dlg.m_noteFileName = u"SaleBill.ndf";
        dlg.m_title = u"销售单打印模板编辑";
        dlg.m_startMode = 1;
        dlg.m_entryCount = 1;
        // Opened with Create and not DoModal, so the test keeps control and can run one command
        // after the other in the open designer.
        ASSERT_TRUE(dlg.Create(CPrintDlg::IDD));
        ASSERT_TRUE(dlg.RunCommand(print::ID_USE_RECEIPT));
        ASSERT_TRUE(dlg.m_restored);
        ASSERT_TRUE(dlg.RunCommand(CPrintDlg::IDC_PRINT)); // with the sample data
        EXPECT_EQ(PdfPageMm(m_pdf), roll);
        EXPECT_TRUE(PdfText(m_pdf).contains(QStringLiteral("销售小票")));
        // Until here the receipt is only loaded in the designer. Saving puts it in the place of
        // SaleBill.ndf, which is why the bill printed next comes out as a receipt.
        ASSERT_TRUE(dlg.SaveTemplateFile()); // the receipt becomes the sales bill's template
        dlg.DestroyWindow();
    }
    // The old file has to go, or a second run that prints nothing would pass on the first one's
    // page.
    QFile::remove(m_pdf);
    const QString text = PrintBill(u"销售单", u"SaleBill.ndf", MakeFeed(u"张三商贸", ThreeLines()), 3);
    EXPECT_EQ(PdfPageMm(m_pdf), roll);
    for (const QString& part :
         {QStringLiteral("销售小票"), QStringLiteral("康师傅红烧牛肉面"), QStringLiteral("¥13.50")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(m_dialogs, 0);

    QFile::remove(m_pdf);
    {
        CPrintDlg dlg;
        dlg.m_workPath = m_work;
        dlg.m_noteTypeName = u"销售单";
        dlg.m_noteFileName = u"SaleBill.ndf";
        dlg.m_startMode = 1;
        dlg.m_entryCount = 1;
        ASSERT_TRUE(dlg.Create(CPrintDlg::IDD));
        // The saved template is still the receipt at this point, so the A4 page below can only
        // come from this command.
        ASSERT_TRUE(dlg.RunCommand(print::ID_RESTORE_STANDARD));
        ASSERT_TRUE(dlg.RunCommand(CPrintDlg::IDC_PRINT));
        // The sheet lies on its side again, 297 wide and 210 high, so nothing of the roll's paper
        // or upright orientation is left over.
        EXPECT_EQ(PdfPageMm(m_pdf), a4Landscape);
        dlg.DestroyWindow();
    }
    EXPECT_TRUE(Boxes().empty()) << Q(Boxes().front().text).toStdString();
}

} // namespace
