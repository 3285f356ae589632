// Files the reader must refuse, each with its reason, and damaged copies of
// good workbooks that it must survive.
#include "WorkbookTestSupport.h"

#include <QDir>

#include <functional>
#include <memory>
#include <random>

using namespace platform::kits;
using namespace workbooktest;

namespace {

// Python script that RunPython starts with the target folder as its argument. Both good workbooks
// hold 40 rows of 2 columns, so 80 cells, and the cell caps of 79 and 80 in the tests depend on
// that number. compound() writes a header, one allocation sector and one 512-byte directory
// sector. A directory entry takes 128 bytes, so the root and at most three streams fit. The root
// points to entry 1, and each stream links to the next as its right sibling.
const char* kMaker = R"(
import sys, struct, openpyxl, xlwt
d = sys.argv[1]
wb = openpyxl.Workbook()
ws = wb.active
for r in range(1, 41):
    ws.cell(r, 1, "行%d" % r)
    ws.cell(r, 2, r * 1.5)
wb.save(d + "/good.xlsx")
book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("a")
for r in range(40):
    sheet.write(r, 0, "行%d" % r)
    sheet.write(r, 1, r * 1.5)
book.save(d + "/good.xls")

# A compound file with the streams of a password-protected package (empty),
# and one with another stream name.
def compound(path, names):
    end, free, fat, nostream = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFF
    header = b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\0" * 16
    header += struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + b"\0" * 6
    header += struct.pack("<IIIIIIIII", 0, 1, 1, 0, 4096, end, 0, end, 0)
    header += struct.pack("<I", 0) + struct.pack("<I", free) * 108
    fatSector = struct.pack("<II", fat, end) + struct.pack("<I", free) * 126
    def entry(name, kind, child, right):
        raw = name.encode("utf-16-le") + b"\0\0"
        return (raw.ljust(64, b"\0") + struct.pack("<HBBIII", len(raw), kind, 1, nostream, right, child)
                + b"\0" * 36 + struct.pack("<IQ", end, 0))
    entries = [entry("Root Entry", 5, 1, nostream)]
    for i, name in enumerate(names):
        entries.append(entry(name, 2, nostream, i + 2 if i + 1 < len(names) else nostream))
    directory = b"".join(entries).ljust(512, b"\0")
    open(path, "wb").write(header + fatSector + directory)
compound(d + "/encrypted.xlsx", ["EncryptedPackage", "EncryptionInfo"])
compound(d + "/other.xls", ["Contents"])
)";

// The files are made once for the whole suite and shared by its tests, so a test must write under
// names of its own and leave the good files unchanged.
class WorkbookBadFiles : public ::testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<QTemporaryDir>();
        // The result is only stored here; SetUp asserts it, so if Python or one of its modules is
        // missing, each test fails before its body runs.
        s_made = RunPython(kMaker, {s_dir->path()});
    }
    // Destroying the QTemporaryDir also removes the folder with the files the tests put in it.
    static void TearDownTestSuite() { s_dir.reset(); }
    void SetUp() override { ASSERT_TRUE(s_made); }

    // Only builds the path; the file need not exist.
    static QString File(const char* name) { return s_dir->filePath(QString::fromUtf8(name)); }

    static std::unique_ptr<QTemporaryDir> s_dir;
    static bool s_made;
};

std::unique_ptr<QTemporaryDir> WorkbookBadFiles::s_dir;
bool WorkbookBadFiles::s_made = false;

// The good workbook's parts, one of them replaced (empty content: left out).
Parts GoodPartsWith(const std::string& name, const std::string& content)
{
    // The base sheet holds plain numbers in A1 and B1 and uses no shared string, so a case that
    // replaces another part doesn't disturb the sheet itself.
    Parts parts = SheetPackage(R"(<row r="1"><c r="A1"><v>1</v></c><c r="B1"><v>2</v></c></row>)");
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        if (it->first == name) {
            if (content.empty())
                parts.erase(it);
            else
                it->second = content;
            // Returning at once is needed after erase, which invalidates the iterator that the
            // loop would advance next.
            return parts;
        }
    }
    // A name the package doesn't have becomes an additional part.
    parts.push_back({name, content});
    return parts;
}

struct BadCase {
    const char* name;
    // Makes the file (or not) and answers its name in the suite's folder.
    std::function<bool(const QString& path)> make;
    // The complete message expected from ReadWorkbook, compared exactly as UTF-8.
    const char* reason;
    // Cases that give no limits run with the reader's defaults.
    WorkbookLimits limits = WorkbookLimits();
};

// The first two arguments are byte counts of the same type, so swapping them would still compile;
// the third counts cells.
WorkbookLimits Limits(std::uint64_t fileBytes, std::uint64_t partBytes, std::size_t cells)
{
    WorkbookLimits limits;
    limits.maxFileBytes = fileBytes;
    limits.maxPartBytes = partBytes;
    limits.maxCells = cells;
    return limits;
}

TEST_F(WorkbookBadFiles, EachGivesItsReasonAndAnEmptySheet)
{
    const std::string good = ReadBytes(File("good.xlsx"));
    // The case with a file cap of 1000 bytes only means something when the good file is larger
    // than that.
    ASSERT_GT(good.size(), 1000u);
    // The row closes while its cell is still open, and the worksheet is never closed.
    const std::string broken = R"(<?xml version="1.0"?><worksheet><sheetData><row r="1"><c r="A1"><v>1</v></row>)";
    // The entity b would expand to four times ten, only 40 characters. The expected reason is
    // damage and not size, so the declarations themselves lead to the refusal.
    const std::string entities =
        R"(<?xml version="1.0"?><!DOCTYPE worksheet [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;">]>)"
        R"(<worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>&b;</t></is></c></row></sheetData></worksheet>)";
    // The lambdas that capture by reference use good, broken and entities, which must outlive this
    // list. The cut zip loses its second half, and with it the central directory that a zip keeps
    // at its end. The last four cases use sound workbooks that fail only because of their limits.
    const std::vector<BadCase> cases = {
        {"missing", [](const QString&) { return true; }, "文件不存在"},
        {"empty", [](const QString& p) { return WriteBytes(p, ""); }, "不是Excel文件"},
        {"text renamed", [](const QString& p) { return WriteBytes(p, "名称,数量\n可乐,3\n"); }, "不是Excel文件"},
        {"folder", [](const QString& p) { return QDir().mkdir(p); }, "无法打开文件"},
        {"cut zip", [&](const QString& p) { return WriteBytes(p, good.substr(0, good.size() / 2)); }, "文件已损坏"},
        {"zip without workbook", [](const QString& p) { return MakeZip(p, GoodPartsWith("xl/workbook.xml", "")); },
         "文件已损坏"},
        {"sheet part missing", [](const QString& p) { return MakeZip(p, GoodPartsWith("xl/worksheets/s.xml", "")); },
         "文件已损坏"},
        {"broken sheet XML", [&](const QString& p) { return MakeZip(p, GoodPartsWith("xl/worksheets/s.xml", broken)); },
         "文件已损坏"},
        {"entity declarations",
         [&](const QString& p) { return MakeZip(p, GoodPartsWith("xl/worksheets/s.xml", entities)); }, "文件已损坏"},
        {"entity declarations in the shared strings",
         [](const QString& p) {
             // The sheet part stays good and refers to no shared string, so the refusal has to
             // come from reading the shared strings part.
             return MakeZip(
                 p,
                 GoodPartsWith(
                     "xl/sharedStrings.xml",
                     R"(<?xml version="1.0"?><!DOCTYPE sst [<!ENTITY e SYSTEM "file:///etc/passwd">]><sst><si><t>&e;</t></si></sst>)"));
         },
         "文件已损坏"},
        {"undefined entity",
         [](const QString& p) {
             // XML predefines only amp, lt, gt, quot and apos; x is declared nowhere.
             return MakeZip(
                 p,
                 GoodPartsWith(
                     "xl/worksheets/s.xml",
                     R"(<worksheet><sheetData><row><c t="inlineStr"><is><t>&x;</t></is></c></row></sheetData></worksheet>)"));
         },
         "文件已损坏"},
        {"bad cell reference",
         [](const QString& p) {
             // Row numbers in cell references start at 1, so A0 names no cell.
             return MakeZip(
                 p,
                 GoodPartsWith("xl/worksheets/s.xml",
                               R"(<worksheet><sheetData><row><c r="A0"><v>1</v></c></row></sheetData></worksheet>)"));
         },
         "文件已损坏"},
        {"shared string out of range",
         [](const QString& p) {
             // Shared string indexes count from 0, so index 5 would need at least six strings in
             // the table.
             return MakeZip(
                 p, GoodPartsWith("xl/worksheets/s.xml",
                                  R"(<worksheet><sheetData><row><c t="s"><v>5</v></c></row></sheetData></worksheet>)"));
         },
         "文件已损坏"},
        {"encrypted package", [](const QString& p) { return QFile::copy(File("encrypted.xlsx"), p); }, "文件已加密"},
        {"compound file of another kind", [](const QString& p) { return QFile::copy(File("other.xls"), p); },
         "不是Excel文件"},
        {"file over the cap", [](const QString& p) { return QFile::copy(File("good.xlsx"), p); }, "文件太大",
         Limits(1000, 1 << 20, 1000)},
        {"part over the cap", [](const QString& p) { return QFile::copy(File("good.xlsx"), p); }, "文件太大",
         Limits(1 << 20, 500, 1000)},
        {"too many cells", [](const QString& p) { return QFile::copy(File("good.xlsx"), p); }, "文件太大",
         Limits(1 << 20, 1 << 20, 79)},
        {"too many cells in an .xls", [](const QString& p) { return QFile::copy(File("good.xls"), p); }, "文件太大",
         Limits(1 << 20, 1 << 20, 79)},
    };
    // Numbering gives each case a path of its own, so the "missing" case finds nothing there and
    // the folder case can create its directory.
    int n = 0;
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case is named .xlsx, even the copy of good.xls, which must still be read as an
        // .xls far enough to reach its cell cap. The reader therefore has to go by the content and
        // not by the extension.
        const QString path = File(("case" + std::to_string(n++) + ".xlsx").c_str());
        ASSERT_TRUE(c.make(path));
        WorkbookSheet sheet;
        // The sheet starts with a cell in it, so the zero counts below show that a failed read
        // clears what the caller had before.
        sheet.Set(1, 1, WorkbookCell{WorkbookValueKind::Text, u"before", 0});
        CString reason;
        EXPECT_FALSE(ReadWorkbook(CString(path.toStdU16String().c_str()), sheet, reason, c.limits));
        EXPECT_EQ(QString::fromStdU16String(reason.str()).toStdString(), c.reason);
        EXPECT_EQ(sheet.CellCount(), 0u);
        EXPECT_EQ(sheet.RowCount(), 0);
    }
}

// The cell cap is inclusive: 80 cells pass with a cap of 80, while the cases above refuse the same
// files at 79.
TEST_F(WorkbookBadFiles, CapsJustAboveTheWorkbookLetItThrough)
{
    WorkbookSheet sheet;
    CString reason;
    EXPECT_TRUE(
        ReadWorkbook(CString(File("good.xlsx").toStdU16String().c_str()), sheet, reason, Limits(1 << 20, 1 << 20, 80)));
    EXPECT_EQ(sheet.CellCount(), 80u);
    EXPECT_TRUE(
        ReadWorkbook(CString(File("good.xls").toStdU16String().c_str()), sheet, reason, Limits(1 << 20, 1 << 20, 80)));
    EXPECT_EQ(sheet.CellCount(), 80u);
}

// Cut and scrambled copies: any answer but a crash or a hang, and an empty sheet with a reason on failure.
TEST_F(WorkbookBadFiles, DamagedCopiesAreSurvived)
{
    // A fixed seed makes mt19937 give the same sequence on every run, so a failing copy can be
    // made again.
    std::mt19937 random(22);
    for (const char* name : {"good.xlsx", "good.xls"}) {
        const std::string good = ReadBytes(File(name));
        ASSERT_FALSE(good.empty());
        std::vector<std::string> copies;
        // Takes prefixes at even steps, beginning with the empty file. For 6000 bytes the step is
        // 101, which gives 60 copies with lengths from 0 to 5959.
        for (std::size_t length = 0; length < good.size(); length += 1 + good.size() / 60)
            copies.push_back(good.substr(0, length));
        for (int k = 0; k < 120; ++k) {
            std::string copy = good;
            // One to eight bytes are overwritten. A position can come up twice and a byte can
            // receive its old value, so a copy may still be readable.
            const int flips = 1 + static_cast<int>(random() % 8);
            for (int f = 0; f < flips; ++f)
                copy[random() % copy.size()] = static_cast<char>(random());
            copies.push_back(copy);
        }
        const QString path = File("damaged.bin");
        for (const std::string& copy : copies) {
            ASSERT_TRUE(WriteBytes(path, copy));
            WorkbookSheet sheet;
            CString reason;
            // Success is accepted without looking at the cells, because a damaged byte may lie
            // where it changes nothing the reader needs.
            if (!ReadWorkbook(CString(path.toStdU16String().c_str()), sheet, reason)) {
                EXPECT_FALSE(reason.IsEmpty());
                EXPECT_EQ(sheet.CellCount(), 0u);
            }
        }
    }
}

// Parts scrambled inside a sound zip: each XML reader meets cut tags, stray
// references and broken nesting; any answer but a crash or a hang.
TEST_F(WorkbookBadFiles, ScrambledPartsAreSurvived)
{
    // Seven cells, each stored in a different way: shared string, number with a date style, rich
    // inline string, boolean, error, ISO date and CDATA. The second row and several cells have no
    // reference and take the place after the one before them, so the last cell is F2, beyond the
    // range that the dimension element states.
    const std::string data =
        R"(<dimension ref="A1:C3"/><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" s="1"><v>45356.5</v></c>)"
        R"(<c t="inlineStr"><is><r><t>a&amp;b</t></r></is></c></row><row><c r="C2" t="b"><v>1</v></c>)"
        R"(<c t="e"><v>#N/A</v></c><c t="d"><v>2024-01-02T03:04:05</v></c><c><v><![CDATA[7]]></v></c></row></sheetData>)";
    const std::string strings = R"(<si><t>x_x000D_</t></si><si><r><t>y</t></r><rPh><t>z</t></rPh></si>)";
    const std::string styles = R"(<numFmts><numFmt numFmtId="164" formatCode="yyyy"/></numFmts>)"
                               R"(<cellXfs><xf numFmtId="0"/><xf numFmtId="164"/></cellXfs>)";
    Parts good = SheetPackage("", strings, styles);
    // data brings its own dimension and sheetData, so the whole part is replaced. The index relies
    // on SheetPackage placing the sheet fourth; if that order changes, this line has to change
    // with it.
    good[3].second = R"(<?xml version="1.0"?><worksheet xmlns="m">)" + data + "</worksheet>";
    const QString path = File("scrambled.xlsx");
    ASSERT_TRUE(WriteBytes(path, StoredZip(good)));
    WorkbookSheet sheet;
    CString reason;
    // The undamaged package must be readable first, otherwise the rounds below would only scramble
    // something already refused.
    ASSERT_TRUE(ReadWorkbook(CString(path.toStdU16String().c_str()), sheet, reason));
    EXPECT_EQ(sheet.CellCount(), 7u);

    // Characters of markup, references, numbers and cell attributes keep the edits close to real
    // XML, so the readers get further than they would with random bytes.
    const std::string alphabet = "<>/&;=\"' #x0123456789:![]CDATA-?acrtvsi";
    std::mt19937 random(22);
    for (int k = 0; k < 3000; ++k) {
        // Each round starts from a fresh copy, so damage doesn't add up from one round to the
        // next.
        Parts parts = good;
        std::string& target = parts[random() % parts.size()].second;
        // One to six edits on one part. The loop stops when the part becomes empty, since the
        // remainder by its size would then divide by zero.
        for (int edits = 1 + static_cast<int>(random() % 6); edits > 0 && !target.empty(); --edits) {
            const std::size_t at = random() % target.size();
            switch (random() % 4) {
            case 0:
                target[at] = alphabet[random() % alphabet.size()];
                break;
            case 1:
                target.insert(at, 1, alphabet[random() % alphabet.size()]);
                break;
            case 2:
                // Removes one to eight characters; erase stops at the end of the string when fewer
                // are left.
                target.erase(at, 1 + random() % 8);
                break;
            default:
                target.resize(at);
                break;
            }
        }
        ASSERT_TRUE(WriteBytes(path, StoredZip(parts)));
        // sheet is reused over all rounds, so after a readable round a refused one must also clear
        // the earlier cells.
        if (!ReadWorkbook(CString(path.toStdU16String().c_str()), sheet, reason)) {
            EXPECT_FALSE(reason.IsEmpty());
            EXPECT_EQ(sheet.CellCount(), 0u);
        }
    }
}

} // namespace
