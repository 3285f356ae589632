/*
 * Gives the partner and price tests a running client, a folder of their own and scripted answers
 * in place of the dialogs. A test creates its records through the client, sets saveAs, runs an
 * import or export, and then reads the written workbook back or asks the store again. The hooks
 * installed in SetUp share saveAs, asked and opened with the test, so saveAs must be set before
 * the call that opens the dialog. TearDown removes the hooks before the fixture they point to goes
 * away.
 */
#pragma once
// A real store for the partner and price transfers: partners and products made
// through the client, workbooks written by openpyxl, the save dialog and the
// shell answered, and exported workbooks read back.
#include "ClientHarness.h"
#include "GuiWait.h"
#include "PythonScript.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"

#include <platform/CodePage.h>
#include <platform/Paths.h>
#include <platform/Process.h>
#include <platform/kits/WorkbookReader.h>
#include <platform/mfc/FileDialog.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace oxa::test {

inline std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

class TransferTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        harness = std::make_unique<ClientHarness>();
        // The folder carries the test's name, so differently named tests don't meet in it. It is
        // emptied first because files of an earlier run could otherwise be read back as fresh
        // results.
        dir = std::filesystem::path(::testing::TempDir()) /
              ("transfer-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The proposed name is recorded before the answer is chosen, so a cancelled dialog shows
        // up in asked too. saveAs is read at the time of the dialog, which lets a test change it
        // between exports.
        platform::SetFileDialogHook([this](const platform::FileDialogRequest& request, int*) -> std::optional<CString> {
            asked.push_back(request.fileName);
            if (saveAs.empty())
                return std::nullopt;
            return platform::FromNativePath(Path(saveAs));
        });
        // Reports success after noting the path, so nothing is really opened.
        platform::SetShellOpenHook([this](const CString& path) {
            opened.push_back(path);
            return true;
        });
        // Sets the standard answer and discards boxes left from before, so a test counts just
        // those it caused.
        ClientHarness::AnswerBoxesWith(1);
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        // Both hooks capture this fixture, so they must be gone before it is destroyed.
        platform::SetFileDialogHook(nullptr);
        platform::SetShellOpenHook(nullptr);
        ClientHarness::AnswerBoxesWith(1);
        ClientHarness::TakeBoxes();
        harness.reset();
        Settle();
    }

    std::string Path(const std::string& name) const { return (dir / name).string(); }
    CString File(const std::string& name) const { return platform::FromNativePath(Path(name)); }

    // A workbook of the rows (a Python list literal) placed from the cell (row, column).
    CString Workbook(const std::string& name, const std::string& rows, int row = 1, int col = 1)
    {
        // Rows and columns count from 1, as openpyxl does: row 3 and column 2 put the first value
        // into B3. A None leaves its cell unwritten. The rows are pasted into the script as they
        // stand, so they must be a valid Python literal.
        const std::string path = Path(name);
        testpython::Run(QString::fromStdString("import openpyxl, sys\nwb = openpyxl.Workbook()\nws = wb.active\n"
                                               "for i, r in enumerate(" +
                                               rows +
                                               "):\n    for j, v in enumerate(r):\n"
                                               "        if v is not None:\n"
                                               "            ws.cell(row=" +
                                               std::to_string(row) + " + i, column=" + std::to_string(col) +
                                               " + j, value=v)\nwb.save(sys.argv[1])\n"),
                        {QString::fromStdString(path)});
        return platform::FromNativePath(path);
    }

    platform::kits::WorkbookSheet ReadBack(const std::string& name)
    {
        platform::kits::WorkbookSheet sheet;
        CString reason;
        // A failed read marks the test as failed but doesn't stop it; the caller gets the sheet as
        // the reader left it.
        EXPECT_TRUE(platform::kits::ReadWorkbook(File(name), sheet, reason)) << U8(reason);
        return sheet;
    }
    static std::string Text(const platform::kits::WorkbookSheet& sheet, int row, int col)
    {
        return platform::WideToUtf8(sheet.Text(row, col));
    }

    int AddPartner(int tye, const CString& name, const CString& amount = u"0", const CString& remark = u"")
    {
        Json::Value reply;
        EXPECT_TRUE(
            CMVGetJsonData().AddCompany(tye, name, u"", u"", u"", u"", u"", u"", u"", u"", u"", amount, remark, reply))
            << U8(name);
        return JsonInt(JsonMember(reply, "id"));
    }
    int AddProduct(const CString& name, const CString& unit, const CString& unit2)
    {
        int id = 0;
        Json::Value reply;
        // A product without a second unit passes "1" after its units, one with a second unit "12".
        EXPECT_TRUE(CMVGetJsonData().AddProduct(name, u"", u"", unit, unit2, unit2.IsEmpty() ? u"1" : u"12", 0, u"1",
                                                u"2", u"2", u"0", u"0", u"0", u"", u"NULL", 0, &id, 0, reply));
        return id;
    }

    // The stored partners of the type by name: each as a row of the reply's fields.
    struct Partner {
        int id = 0;
        std::string name, linkman, tel, mobile, remark;
        double amount = 0;
    };
    std::vector<Partner> Partners(int tye)
    {
        Json::Value reply;
        // The order of these fields fixes the cell numbers below, from id at 0 to cur_amt at 6.
        // The braces fill Partner in the order of its members, so the three must change together.
        EXPECT_TRUE(
            CMVGetJsonData().QueryCompanies(tye, CString(), u"id,name,linkman,tel,mobile,remark,cur_amt", reply));
        std::vector<Partner> out;
        for (const Json::Value& row : ReplyRows(reply))
            out.push_back({JsonInt(RowCell(row, 0)), U8(JsonText(RowCell(row, 1))), U8(JsonText(RowCell(row, 2))),
                           U8(JsonText(RowCell(row, 3))), U8(JsonText(RowCell(row, 4))), U8(JsonText(RowCell(row, 5))),
                           JsonReal(RowCell(row, 6))});
        return out;
    }
    std::optional<Partner> Find(int tye, const std::string& name)
    {
        // Compares the whole name and returns a copy of the first match, or nothing if the type
        // has no such partner.
        for (const Partner& p : Partners(tye))
            if (p.name == name)
                return p;
        return std::nullopt;
    }

    std::unique_ptr<ClientHarness> harness;
    std::filesystem::path dir;
    std::string saveAs; // the save dialog's answer; empty cancels
    std::vector<CString> asked;
    std::vector<CString> opened;
};

} // namespace oxa::test
