// The book's lines: a "fund.q" reply with the item kinds becomes the opening
// line, the movements with their running balance and the totals.
#include "finance/MoneyFlowRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/Utils.h"

#include <platform/CRuntime.h>

namespace moneyflow {

namespace {

// A value as the book keeps it: formatted with the decimals and read back.
double Rounded(double dValue, int nDecimals)
{
    // Going through the text drops binary drift: with two decimals 0.1 + 0.2 becomes 0.30 and is
    // read back as 0.3, so a sum run over many rows stays equal to the text shown for it.
    return wcstod(CUtils::FormatNumber(dValue, nDecimals).GetString(), nullptr);
}

int FieldIndex(const CString& strFields, const char16_t* name, int nFallback)
{
    // The fallback serves only a reply without any field names. When names are there but this one
    // is missing, the lookup's own answer is passed on unchanged.
    const int nIndex = CMVGetJsonData::GetFieldIndex(strFields, name);
    return strFields.IsEmpty() ? nFallback : nIndex;
}

} // namespace

std::map<int, CString> ItemKinds(const Json::Value& reply)
{
    std::map<int, CString> kinds;
    const CString strFields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
    const int nId = FieldIndex(strFields, u"id", 0);
    const int nKind = FieldIndex(strFields, u"tye", 1);
    for (const Json::Value& row : ReplyRows(reply)) {
        const int id = JsonInt(RowCell(row, nId));
        // Rows without a positive id are dropped, and a repeated id keeps the kind of its last
        // row.
        if (id > 0)
            kinds[id] = JsonText(RowCell(row, nKind));
    }
    return kinds;
}

CString OpeningText(const Json::Value& reply, int nDecimals)
{
    // A null reply counts as an opening of zero, so the caller still gets a text to show.
    const double dOpening = reply.isNull() ? 0 : JsonReal(JsonMember(reply, "init_amt"));
    const CString strText = CUtils::FormatNumber(dOpening, nDecimals);
    return strText.IsEmpty() ? CString(u"0.00") : strText;
}

Book BuildBook(const Json::Value& reply, const std::map<int, CString>& kinds, int nDecimals)
{
    Book book;
    book.strOpening = OpeningText(reply, nDecimals);
    // The balance starts from the opening text read back, not from the raw "init_amt", so the
    // first line's balance follows from the figure above it.
    double dBalance = wcstod(book.strOpening.GetString(), nullptr);
    book.strClosing = book.strOpening;
    // Without a reply the book has no lines, and its closing equals its opening.
    if (reply.isNull())
        return book;

    // The enum indexes both names and fields, so a new column must take the same place in the enum
    // and in names, before F_COUNT.
    enum { F_CODE, F_ID, F_ITEM_ID, F_DATE, F_PARTNER, F_ITEM, F_REMARK, F_IN, F_OUT, F_COUNT };
    const char16_t* const names[F_COUNT] = {u"code",         u"id",     u"project_id", u"opt_on", u"company_name",
                                            u"project_name", u"remark", u"in_amt",     u"out_amt"};
    const CString strFields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
    int fields[F_COUNT];
    for (int i = 0; i < F_COUNT; ++i)
        fields[i] = CMVGetJsonData::GetFieldIndex(strFields, names[i]);

    double dIncome = 0;
    double dExpense = 0;
    for (const Json::Value& row : ReplyRows(reply)) {
        auto cell = [&](int f) -> const Json::Value& { return RowCell(row, fields[f]); };
        // Both amounts are rounded before they are added, so the balance moves by exactly what the
        // line shows: 100.00 with 20.50 in and 5.25 out gives 115.25.
        const double dIn = Rounded(JsonReal(cell(F_IN)), nDecimals);
        const double dOut = Rounded(JsonReal(cell(F_OUT)), nDecimals);
        dBalance = Rounded(dBalance + dIn - dOut, nDecimals);
        dIncome = Rounded(dIncome + dIn, nDecimals);
        dExpense = Rounded(dExpense + dOut, nDecimals);

        BookLine line;
        line.strDate = JsonText(cell(F_DATE));
        line.strCode = JsonText(cell(F_CODE));
        line.strRemark = JsonText(cell(F_REMARK));
        line.strPartner = JsonText(cell(F_PARTNER));
        line.strItem = JsonText(cell(F_ITEM));
        // A zero amount leaves its column empty instead of showing 0.00; a row with both amounts
        // fills both columns.
        if (dIn != 0)
            line.strIncome = CUtils::FormatNumber(dIn, nDecimals);
        if (dOut != 0)
            line.strExpense = CUtils::FormatNumber(dOut, nDecimals);
        line.strBalance = CUtils::FormatNumber(dBalance, nDecimals);
        line.strId.Format(u"%d", JsonInt(cell(F_ID)));
        const int nItem = JsonInt(cell(F_ITEM_ID));
        // An item id below 1 is not looked up. Such a row, like one whose item is not in kinds,
        // keeps its kind fields as BookLine sets them.
        const auto kind = nItem >= 1 ? kinds.find(nItem) : kinds.end();
        if (kind != kinds.end()) {
            line.strItemKind = kind->second;
            // Only the kind "1" reads as 收入; any other text, an empty one too, reads as 支出.
            line.strKindText = kind->second == u"1" ? u"收入" : u"支出";
        }
        book.lines.push_back(line);
    }
    // The sums are written only when there are lines; an empty book keeps the sum fields untouched
    // and the opening as its closing.
    if (!book.lines.empty()) {
        book.strIncomeSum = CUtils::FormatNumber(dIncome, nDecimals);
        book.strExpenseSum = CUtils::FormatNumber(dExpense, nDecimals);
        book.strClosing = book.lines.back().strBalance;
    }
    return book;
}

} // namespace moneyflow
