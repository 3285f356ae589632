#include "RecPayTemplates.h"

#include "BillHeader.h"
#include "TemplateBuilder.h"

namespace notegen {

using namespace platform::kits::print;

namespace {

constexpr Look kRight{NoteAlign::Right};

// A4 turned, 10 account rows: shop and title; partner, date and number, the
// partner's details; the accounts with their amounts; the total in figures and
// in capital words, the balance before this bill and the partner's balances,
// the remark and the shop.
NoteTemplate MoneyBill(const QString& noteType, const char* amountCode, const Citations& names, QStringList& missing)
{
    NoteTemplate t = PagedTemplate(NOTE_LANDSCAPE, {530, 60, 10});

    TemplateBuilder b(t, noteType, names, missing);
    const int left = t.paper.marginLeft;
    const int width = t.paper.height - t.paper.marginLeft - t.paper.marginRight; // across the turned page
    b.Heading(left, width, noteType, true);

    // Header lines 52 apart; the columns start at left, 700, 1250 and 1900.
    const int h = 50;
    int y = 255;
    y = PartnerLines(b, left, y, h, "AccountDate");
    b.Labelled(1900, y, 110, 970, h, "PostCode");
    y += 52;
    b.Labelled(left, y, 260, 2770, h, "ProviderRemark");

    const struct {
        const char* code;
        int width; // 0.1 mm
        NoteAlign align;
    } columns[] = {{"RowNo", 200, NoteAlign::Center},
                   {"SettleAcctName", 900, NoteAlign::Left},
                   {"BankNo", 1000, NoteAlign::Left},
                   {amountCode, 670, NoteAlign::Right}};
    const TableLook table{t.detail.top - t.detail.rowHeight, 5, 50, 10, 100};
    int x = left, amountX = 0;
    for (const auto& c : columns) {
        b.Column(table, x, c.width, c.code, c.align);
        if (c.code == amountCode)
            amountX = x;
        x += c.width;
    }
    const int totals = b.Totals(table, left, width, 400);
    b.Field(amountX + 10, totals + table.rowTop, 650, table.rowText, "SumAmount", kRight);

    y = totals + t.detail.rowHeight + 8;
    b.Labelled(left, y, 330, 1100, h, "BillAmountRMB");
    b.Labelled(1250, y, 260, 600, h, "BeforeAmount");
    y += 52;
    b.Labelled(left, y, 200, 550, h, "InitAmount");
    b.Labelled(700, y, 200, 500, h, "CurAmount");
    b.Labelled(1250, y, 200, 1620, h, "AccountDesp");
    y += 52;
    b.Labelled(left, y, 200, 1150, h, "StoreAddr");
    b.Labelled(1250, y, 200, 600, h, "StoreLink");
    return t;
}

} // namespace

void AddRecPayTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing)
{
    const struct {
        const char* type;
        const char* file;
        const char* amount;
    } kinds[] = {{"收款单", "RecAccountBill.ndf", "InAmount"}, {"付款单", "PayAccountBill.ndf", "OutAmount"}};
    for (const auto& k : kinds) {
        const QString type = QString::fromUtf8(k.type);
        const Citations names = read(type);
        for (const char* folder : {"NoteFiles", "BackupNoteFiles"}) {
            const QString f = QString::fromLatin1(folder) + u'/';
            shipped.push_back({f + QString::fromLatin1(k.file), type, MoneyBill(type, k.amount, names, missing)});
        }
    }
}

} // namespace notegen
