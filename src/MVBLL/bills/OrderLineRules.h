// The line rows of a sale order as its writer reads them: twelve texts a row,
// by position. Plain functions, no database.
#pragma once

#include <MVBLL/BillLineRows.h>
#include <MVBLL/SysBLL.h>

#include <platform/CRuntime.h>
#include <platform/CString.h>

namespace mvbll::orders {

inline constexpr int kOrderLineTexts = 12;

// Why the table cannot be saved as asked (empty when it can): every row read
// must hold its twelve texts, and the count may not ask for rows not given.
inline CString LineTableProblem(const BillLineRows& rows, int count)
{
    CString problem;
    if (count > static_cast<int>(rows.size())) {
        problem.Format(u"订单明细数据错误：明细行数%d超过所给的%d行!", count, static_cast<int>(rows.size()));
        return problem;
    }
    for (int i = 0; i < count; ++i) {
        const int texts = static_cast<int>(rows[i].size());
        if (texts < kOrderLineTexts) {
            problem.Format(u"订单明细数据错误：第%d行只有%d项，需要%d项!", i + 1, texts, kOrderLineTexts);
            return problem;
        }
    }
    return problem;
}

// A whole decimal number, blanks around it allowed: the price goes into the
// line as the number its text holds, so "12,5" or "abc" is refused, not stored.
inline bool IsDecimalNumber(CString text)
{
    text.Trim();
    const int n = text.GetLength();
    int at = 0;
    if (at < n && (text[at] == u'+' || text[at] == u'-'))
        ++at;
    int digits = 0;
    for (; at < n && text[at] >= u'0' && text[at] <= u'9'; ++at)
        ++digits;
    if (at < n && text[at] == u'.')
        for (++at; at < n && text[at] >= u'0' && text[at] <= u'9'; ++at)
            ++digits;
    if (digits == 0)
        return false;
    if (at < n && (text[at] == u'e' || text[at] == u'E')) {
        ++at;
        if (at < n && (text[at] == u'+' || text[at] == u'-'))
            ++at;
        int exponent = 0;
        for (; at < n && text[at] >= u'0' && text[at] <= u'9'; ++at)
            ++exponent;
        if (exponent == 0)
            return false;
    }
    return at == n;
}

// One row as read: the names cleaned, the numbers read from the start of their texts.
struct OrderLine {
    CString code, name, unit, price, remark, showUnit, coefficient;
    double count = 0, amount = 0, showCount = 0, showPrice = 0;
};

inline OrderLine ReadOrderLine(const std::vector<CString>& row)
{
    OrderLine line;
    line.code = row[0];
    line.name = row[1];
    line.unit = row[2];
    line.price = row[3];
    line.price.Trim();
    line.count = _wtof(row[4]);
    line.amount = _wtof(row[5]);
    line.remark = row[6];
    line.showUnit = row[8];
    line.coefficient = row[9];
    line.showCount = _wtof(row[10]);
    line.showPrice = _wtof(row[11]);
    for (CString* text : {&line.code, &line.name, &line.unit, &line.remark, &line.showUnit, &line.coefficient})
        CSysBLL::GetSafeString(*text);
    return line;
}

} // namespace mvbll::orders
