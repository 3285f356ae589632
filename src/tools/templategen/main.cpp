// templategen: writes the import templates into the program folder's "template"
// folder: one workbook per import kind with the titles of the columns in row 1,
// in the order the kind's import reads them, and the bill-line titles as text
// files for the text import of sales and purchases. No example row: the imports
// take every row after row 1 as data.
// Usage: templategen <template folder> [stamp file]. A file that cannot be
// written fails the build.
#include <platform/CodePage.h>
#include <platform/kits/SheetWriter.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Template {
    const char16_t* name;
    std::vector<const char16_t*> titles;
};

const char16_t* const kBillLineTitles[] = {u"货品代码", u"品名规格(必填)", u"数量", u"原价"};

std::vector<const char16_t*> PartnerTitles(const char16_t* name, const char16_t* amount)
{
    return {name,      u"联系人",   u"联系电话", u"传真号码", u"电子邮箱",
            u"QQ号码", u"联系地址", u"邮政编码", amount,      u"备注"};
}

std::vector<Template> Templates()
{
    const std::vector<const char16_t*> billLines(std::begin(kBillLineTitles), std::end(kBillLineTitles));
    return {
        {u"客户资料导入模板", PartnerTitles(u"客户名称", u"应收款")},
        {u"供应商资料导入模板", PartnerTitles(u"供应商名称", u"应付款")},
        {u"大客户批发价资料导入模板", {u"往来单位名称", u"品名规格", u"单位", u"大客户批发价"}},
        {u"货品资料导入模板",
         {u"货品代码", u"品名规格(必填)", u"货品类别", u"主计量单位", u"辅助单位", u"换算率(辅/主)", u"库存数量",
          u"期初成本", u"进货价", u"零售价", u"批发价", u"最高库存", u"最低库存", u"备注"}},
        {u"销售资料导入模板", billLines},
        {u"进货资料导入模板", billLines},
        {u"通讯录导入模板", {u"分组名称", u"联系人", u"手机号码"}},
    };
}

std::string Utf8(const char16_t* text)
{
    return platform::WideToUtf8(text);
}

std::u16string Wide(const std::filesystem::path& path)
{
    return platform::Utf8ToWide(path.string());
}

bool WriteWorkbook(const std::filesystem::path& folder, const Template& t)
{
    platform::kits::SheetWriter sheet;
    sheet.SetSheetName(u"sheet1");
    sheet.SetDefaultColumnWidth(12);
    for (std::size_t col = 0; col < t.titles.size(); ++col)
        sheet.SetText(0, static_cast<int>(col), t.titles[col]);
    const std::u16string path = Wide(folder / (Utf8(t.name) + ".xlsx"));
    return sheet.Save(CString(path.c_str()));
}

// One line of titles, UTF-8 without a byte-order mark, ended by "\n".
bool WriteText(const std::filesystem::path& folder, const char16_t* name)
{
    std::string line;
    for (const char16_t* title : kBillLineTitles)
        line += (line.empty() ? "" : ",") + Utf8(title);
    std::ofstream out(folder / (Utf8(name) + ".txt"), std::ios::binary | std::ios::trunc);
    out << line << '\n';
    return static_cast<bool>(out.flush());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: templategen <template folder> [stamp file]\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    int failed = 0;
    for (const Template& t : Templates()) {
        if (!WriteWorkbook(folder, t)) {
            std::fprintf(stderr, "templategen: cannot write %s.xlsx\n", Utf8(t.name).c_str());
            ++failed;
        }
    }
    for (const char16_t* name : {u"销售资料导入模板", u"进货资料导入模板"}) {
        if (!WriteText(folder, name)) {
            std::fprintf(stderr, "templategen: cannot write %s.txt\n", Utf8(name).c_str());
            ++failed;
        }
    }
    if (failed)
        return 1;
    if (argc > 2 && !std::ofstream(argv[2], std::ios::trunc)) {
        std::fprintf(stderr, "templategen: cannot write the stamp %s\n", argv[2]);
        return 1;
    }
    return 0;
}
