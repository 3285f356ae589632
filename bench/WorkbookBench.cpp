// The spreadsheet-files kit: 100,000 rows x 10 columns of mixed texts and
// numbers written through SheetWriter::SetValue and Save, against the same
// cells written with libxlsxwriter directly (the floor: the same UTF-8 texts,
// numbers and formats, rows in order in constant memory), and the kit's file
// read back through ReadWorkbook.
//   build/release/bench/workbook_bench [--benchmark_filter=...]
// After the runs it prints the ratio of the kit's write to the floor's.
#include <platform/kits/SheetWriter.h>
#include <platform/kits/WorkbookReader.h>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Rows and columns also fix the size of the shared sample table (1,000,000 cells) and the shape
// BM_KitRead expects back.
constexpr int kRows = 100000;
constexpr int kCols = 10;

// Mean times left by RatioReporter for main, in the unit both write benchmarks share; 0 means that
// benchmark did not run.
double g_kitWrite = 0;
double g_floorWrite = 0;

// One column's cell: the text the kit is given, and what the floor writes for it.
struct Sample {
    // The form SetValue receives even for numbers, so "107.00" goes in as text while the floor
    // gets 107 with format 2. The two sides must describe the same cell, or the ratio compares
    // different work.
    std::u16string written;
    std::string text; // the floor's text; empty for a number
    double number = 0;
    int format = -1; // the floor's number format: 0 "0", 1 "0.0", 2 "0.00"; -1 for a text
};

// Widening char by char is enough here, since to_string yields only ASCII digits and a minus sign.
std::u16string Digits(long n)
{
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

// Column by column: code, name, unit, quantity, price, kept-as-text code, phone, remark, change, grouped figure.
Sample SampleAt(int row, int col)
{
    // 7919 shares no factor with 100000, so within a column k takes each value from 0 to 99999
    // once over the rows, in scattered order. Row 1, column 0 gives k = 7919 and "P107919"; row 1,
    // column 3 gives 322106 % 100000 = 22106, hence "107.00".
    const long k = (static_cast<long>(row) * 7919 + col * 104729) % 100000;
    switch (col) {
    case 0:
        return {u"P" + Digits(100000 + k), "P" + std::to_string(100000 + k)};
    case 1:
        return {u"货品规格" + Digits(k % 5000), "货品规格" + std::to_string(k % 5000)};
    case 2:
        return {k % 2 ? u"箱" : u"个", k % 2 ? "箱" : "个"};
    case 3:
        return {Digits(k % 1000 + 1) + u".00", {}, static_cast<double>(k % 1000 + 1), 2};
    case 4:
        // The text adds 1 and then ".5", the number adds 1.5 at once: k % 300 = 135 gives "136.5"
        // and 136.5.
        return {Digits(k % 300 + 1) + u".5", {}, k % 300 + 1.5, 1};
    case 5:
        // The leading apostrophe goes to the kit only; the floor writes the bare digits as a
        // string, which keeps the two zeros.
        return {u"'00" + Digits(k), "00" + std::to_string(k)};
    case 6:
        return {Digits(13800000000L + k), {}, static_cast<double>(13800000000L + k), 0};
    case 7:
        return {u"备注：第" + Digits(row) + u"行", "备注：第" + std::to_string(row) + "行"};
    case 8:
        // The quarter is added before the sign is turned, so k % 100 = 51 gives -51.25, matching
        // the text "-51.25".
        return {u"-" + Digits(k % 100) + u".25", {}, -(k % 100 + 0.25), 2};
    default:
        return {u"1," + Digits(k % 900 + 100), "1," + std::to_string(k % 900 + 100)};
    }
}

// Built once, on the first call, and kept row by row: the cell at (r, c) is at r * kCols + c, so
// row 2, column 3 is element 23. Both writers index it this way.
const std::vector<Sample>& Samples()
{
    static const std::vector<Sample> samples = [] {
        std::vector<Sample> out;
        out.reserve(static_cast<std::size_t>(kRows) * kCols);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                out.push_back(SampleAt(r, c));
        return out;
    }();
    return samples;
}

// The folder is created on the first call only; later calls return the same path without creating
// it again, so nothing may be written after main has removed it.
std::filesystem::path WorkFolder()
{
    static const std::filesystem::path folder = [] {
        std::filesystem::path p = std::filesystem::temp_directory_path() / "workbook_bench";
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

// WriteThroughKit saves to this path and BM_KitRead opens it, so both have to take it from here.
CString KitFile()
{
    const std::string path = (WorkFolder() / "kit.xlsx").string();
    return CString(std::u16string(path.begin(), path.end()).c_str());
}

// Each call starts with a new SheetWriter, so one iteration covers filling all the cells as well
// as saving them. The sheet name and column width match those in WriteDirectly.
bool WriteThroughKit()
{
    const std::vector<Sample>& samples = Samples();
    platform::kits::SheetWriter sheet;
    sheet.SetSheetName(u"sheet1");
    sheet.SetDefaultColumnWidth(12);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            sheet.SetValue(r, c, samples[static_cast<std::size_t>(r) * kCols + c].written);
    return sheet.Save(KitFile());
}

bool WriteDirectly()
{
    const std::vector<Sample>& samples = Samples();
    lxw_workbook_options options{};
    // In this mode libxlsxwriter flushes a row once a later one is started, so the loop below must
    // go through the rows in ascending order; a cell for an earlier row would be lost.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt((WorkFolder() / "floor.xlsx").c_str(), &options);
    if (!book)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(book, "sheet1");
    // The order matters: Sample::format is the index into this array. The formats belong to the
    // workbook and are freed with it.
    lxw_format* formats[3] = {workbook_add_format(book), workbook_add_format(book), workbook_add_format(book)};
    format_set_num_format(formats[0], "0");
    format_set_num_format(formats[1], "0.0");
    format_set_num_format(formats[2], "0.00");
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            const Sample& s = samples[static_cast<std::size_t>(r) * kCols + c];
            if (s.format >= 0)
                worksheet_write_number(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), s.number,
                                       formats[s.format]);
            else
                worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), s.text.c_str(),
                                       nullptr);
        }
    }
    // Column indexes start at 0, so this covers the whole sheet, as the kit's default width of 12
    // does.
    worksheet_set_column(sheet, 0, LXW_COL_MAX - 1, 12, nullptr);
    // Closing assembles the file and frees the workbook with its sheet and formats, so none of
    // these pointers may be used afterwards. Errors in writing the file show up here.
    return workbook_close(book) == LXW_NO_ERROR;
}

void BM_KitWrite(benchmark::State& state)
{
    // Builds the table before the timed loop; otherwise the first iteration would pay for a
    // million samples.
    Samples();
    for (auto _ : state)
        if (!WriteThroughKit())
            state.SkipWithError("the kit's save failed");
}

void BM_FloorWrite(benchmark::State& state)
{
    // Needed here too, because a filter can run this benchmark without BM_KitWrite before it.
    Samples();
    for (auto _ : state)
        if (!WriteDirectly())
            state.SkipWithError("libxlsxwriter's save failed");
}

void BM_KitRead(benchmark::State& state)
{
    // Writes its own input outside the timed loop, so the read can be run alone through a filter.
    if (!WriteThroughKit()) {
        state.SkipWithError("the kit's save failed");
        return;
    }
    for (auto _ : state) {
        // A fresh sheet per iteration keeps rows of an earlier read out of the counts checked
        // below.
        platform::kits::WorkbookSheet sheet;
        CString reason;
        if (!platform::kits::ReadWorkbook(KitFile(), sheet, reason)) {
            state.SkipWithError("the kit's file was not read back");
            break;
        }
        // Guards against timing a read that stopped short; only the dimensions are compared, not
        // the cell contents.
        if (sheet.RowCount() != kRows || sheet.ColumnCount() != kCols) {
            state.SkipWithError("the file read back is not the one written");
            break;
        }
    }
}

// Reports each run's time and keeps the two writes' for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // function_name is the bare name, without the "/iterations:3" that the printed name
            // carries. If a benchmark is reported more than once, the last value stays.
            if (run.run_name.function_name == "BM_KitWrite")
                g_kitWrite = run.GetAdjustedRealTime();
            if (run.run_name.function_name == "BM_FloorWrite")
                g_floorWrite = run.GetAdjustedRealTime();
        }
        // The base class still prints the usual table; without this call the console would show no
        // results.
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

// The fixed count keeps the library from choosing its own number of passes. Both writes need the
// same time unit, since main divides one by the other.
BENCHMARK(BM_KitWrite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FloorWrite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_KitRead)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A filter that leaves out either write leaves its time at 0, and then no ratio is printed.
    if (g_kitWrite > 0 && g_floorWrite > 0)
        std::printf("kit write / libxlsxwriter write = %.2f\n", g_kitWrite / g_floorWrite);
    std::error_code error;
    // The error_code overload does not throw, so a folder that can't be removed doesn't end the
    // program.
    std::filesystem::remove_all(WorkFolder(), error);
    benchmark::Shutdown();
    return 0;
}
